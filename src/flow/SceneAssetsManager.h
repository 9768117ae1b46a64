#pragma once
// The stage choice: one pool of stage scene names per rank, filled in the scene. LoadScene draws
// one name of the pool of the given rank, each entry one chance, from the shared random source.
// A drawn stage that cannot be loaded (a fault in its file) leaves the player where they were,
// with a toast (kLoadFailedToast) saying so; pressing start again draws anew.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"
#include "profile/Rank.h"

#include <string>
#include <utility>
#include <vector>

namespace tankrank {

class SceneAssetsManager : public engine::Component {
    ENGINE_COMPONENT(SceneAssetsManager, engine::Component)
public:
    static inline engine::Ref<SceneAssetsManager> Instance;
    /// Shown when the drawn stage cannot be loaded.
    static constexpr const char* kLoadFailedToast = "关卡载入失败，请再试一次";

    std::vector<std::string> tier_bronzeLow;
    std::vector<std::string> tier_bronzeMid;
    std::vector<std::string> tier_bronzeHigh;
    std::vector<std::string> tier_silverLow;
    std::vector<std::string> tier_silverMid;
    std::vector<std::string> tier_silverHigh;
    std::vector<std::string> tier_goldLow;
    std::vector<std::string> tier_goldMid;
    std::vector<std::string> tier_goldHigh;
    std::vector<std::string> tier_platinumLow;
    std::vector<std::string> tier_platinumMid;
    std::vector<std::string> tier_platinumHigh;
    std::vector<std::string> tier_diamondLow;
    std::vector<std::string> tier_diamondMid;
    std::vector<std::string> tier_diamondHigh;
    std::vector<std::string> tier_masterLow;
    std::vector<std::string> tier_masterMid;
    std::vector<std::string> tier_masterHigh;
    std::vector<std::string> tier_challenger;
    std::vector<std::string> tier_grandmaster;

    /// Requests a random scene of the pool of `rank` (replacing the current scene after the frame).
    /// With an empty pool, or a rank outside the ladder, the current scene stays and an error naming
    /// the rank is logged.
    void LoadScene(Models::Rank rank);

    /// The pool of a rank; null for a number outside the ladder.
    [[nodiscard]] const std::vector<std::string>* Pool(Models::Rank rank) const;
    [[nodiscard]] std::vector<std::string>* Pool(Models::Rank rank) {
        return const_cast<std::vector<std::string>*>(std::as_const(*this).Pool(rank));
    }

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::ValidationContext& ctx) const override;

private:
    std::string requested_;           ///< the stage last drawn, until it loads or fails
    engine::Connection loadFailed_;   ///< the engine's sceneLoadFailed
    engine::Connection sceneLoaded_;  ///< the engine's sceneLoaded
    /// The twenty pools with their field names, in rank order.
    template <class Self, class F>
    static void ForEachPool(Self& self, F&& f);
};

}  // namespace tankrank
