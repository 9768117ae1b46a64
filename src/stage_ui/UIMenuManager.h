#pragma once
// The stage menu manager, one per stage scene: when the scene starts it creates the four stage
// panels and the settings window under the UI canvas, in this order (later copies draw above
// earlier ones), and brings each panel into line with the state broadcast before the scene
// existed. The rank-change window comes last, so that it lies above the clear and fail panels.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace tankrank {

class UIMenuManager : public engine::Component {
    ENGINE_COMPONENT(UIMenuManager, engine::Component)
public:
    engine::Ref<engine::GameObject> _stagePreparePanel;  ///< carries StagePrepareManager and a LootBag
    engine::Ref<engine::GameObject> _stageChancePanel;   ///< carries StageChanceManager
    engine::Ref<engine::GameObject> _stageClearPanel;    ///< carries StageClearManager
    engine::Ref<engine::GameObject> _stageFailPanel;     ///< carries StageFailManager
    engine::Ref<engine::GameObject> _windowSetting;      ///< the settings window, created hidden
    /// The rank-change window, created after the others and left enabled so that it registers
    /// (it hides itself). May be absent where the rank cannot move.
    engine::Ref<engine::GameObject> _windowRankUp;
    engine::Ref<engine::RectTransform> _uiCanvas;  ///< parent of every copy

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::ValidationContext& ctx) const override;

private:
    /// A copy of `original` under the canvas, named as the template (other code finds it by name).
    engine::GameObject* Create(const engine::Ref<engine::GameObject>& original, const char* what);
    bool created_ = false;
};

}  // namespace tankrank
