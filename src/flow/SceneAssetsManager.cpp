/*
 * Turns a rank into a stage scene: the rank number selects a pool, a random entry of it becomes
 * the requested scene, and the engine's load events settle that request. One ordered walk over the
 * pools serves reflection, validation and lookup, so names, checks and rank numbers cannot drift
 * apart. The name in requested_ links a draw to its later success or failure.
 */
#include "flow/SceneAssetsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Random.h"
#include "platform/ui/Toast.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(SceneAssetsManager)

template <class Self, class F>
void SceneAssetsManager::ForEachPool(Self& s, F&& f) {
    // The position in this sequence is the rank number: tier_bronzeLow is 0, tier_silverLow 3,
    // tier_challenger 18, tier_grandmaster 19. Moving a line would give players another rank's
    // stages. The string is also the field name for Reflect and Validate.
    f("tier_bronzeLow", s.tier_bronzeLow);
    f("tier_bronzeMid", s.tier_bronzeMid);
    f("tier_bronzeHigh", s.tier_bronzeHigh);
    f("tier_silverLow", s.tier_silverLow);
    f("tier_silverMid", s.tier_silverMid);
    f("tier_silverHigh", s.tier_silverHigh);
    f("tier_goldLow", s.tier_goldLow);
    f("tier_goldMid", s.tier_goldMid);
    f("tier_goldHigh", s.tier_goldHigh);
    f("tier_platinumLow", s.tier_platinumLow);
    f("tier_platinumMid", s.tier_platinumMid);
    f("tier_platinumHigh", s.tier_platinumHigh);
    f("tier_diamondLow", s.tier_diamondLow);
    f("tier_diamondMid", s.tier_diamondMid);
    f("tier_diamondHigh", s.tier_diamondHigh);
    f("tier_masterLow", s.tier_masterLow);
    f("tier_masterMid", s.tier_masterMid);
    f("tier_masterHigh", s.tier_masterHigh);
    f("tier_challenger", s.tier_challenger);
    f("tier_grandmaster", s.tier_grandmaster);
}

void SceneAssetsManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    ForEachPool(*this, [&r](const char* name, std::vector<std::string>& pool) { r.Field(name, pool); });
    r.Operation("LoadScene", &SceneAssetsManager::LoadScene);
}

void SceneAssetsManager::Validate(engine::ValidationContext& ctx) const {
    ForEachPool(*this, [&ctx](const char* name, const std::vector<std::string>& pool) {
        if (pool.empty()) ctx.Problem(name, "empty rank pool");
    });
}

void SceneAssetsManager::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
    // A duplicate leaves before subscribing, so a failed stage load raises one toast, not two.
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    if (engine::Engine* e = engine::Engine::TryCurrent()) {
        loadFailed_ = e->sceneLoadFailed.Subscribe([this](const std::string& name) {
            // Failures of scenes not drawn here, such as the home scene, are ignored.
            if (name != requested_) return;
            requested_.clear();
            // Logged by the loader with the fault itself; the player is told on screen.
            engine::Log::Error("Stage scene '{}' cannot be loaded: staying on the current scene", name);
            engine::Toast::Show(kLoadFailedToast);
        });
        // Whichever scene loads, the wait is over, and a later failure is not matched against an
        // old draw.
        sceneLoaded_ = e->sceneLoaded.Subscribe([this](const std::string&) { requested_.clear(); });
    }
}

const std::vector<std::string>* SceneAssetsManager::Pool(Models::Rank rank) const {
    if (!Models::IsDefined(rank)) return nullptr;
    const std::vector<std::string>* found = nullptr;
    int index = 0;
    // The walk has no early exit; index counts the pools passed. For rank 4 the fifth pool,
    // tier_silverMid, is kept.
    ForEachPool(*this, [&](const char*, const std::vector<std::string>& pool) {
        if (index++ == static_cast<int>(rank)) found = &pool;
    });
    return found;
}

void SceneAssetsManager::LoadScene(Models::Rank rank) {
    std::vector<std::string> candidates;
    if (const auto* pool = Pool(rank)) candidates = *pool;
    if (candidates.empty()) {
        engine::Log::Error("No stage scene for rank {} ({}): staying on the current scene", static_cast<int>(rank),
                           Models::ToString(rank));
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
    // Recorded before the request, so the failure handler can recognise the name whenever the
    // report comes.
    requested_ = candidates[static_cast<std::size_t>(index)];
    engine::SceneManager::LoadScene(requested_);
}

}  // namespace tankrank
