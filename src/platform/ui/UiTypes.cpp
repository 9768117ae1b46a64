#include "platform/ui/UiTypes.h"

// The list keeps its hand layout (a few names a line, by folder).
// clang-format off
#define ENGINE_UI_TYPES(TYPE, SYSTEM) \
    TYPE(Button) \
    TYPE(Canvas) \
    TYPE(ContentSizeFitter) \
    TYPE(Graphic) \
    TYPE(GridLayoutGroup) \
    TYPE(Image) \
    TYPE(InputField) \
    TYPE(LayoutGroup) \
    TYPE(RectMask2D) \
    TYPE(RectTransform) \
    TYPE(ScrollRect) \
    TYPE(Selectable) \
    TYPE(Text) \
    TYPE(Toast) \
    TYPE(Toggle) \
    TYPE(ToggleGroup) \
    TYPE(VerticalLayoutGroup) \
    SYSTEM(CanvasSystem) \
    SYSTEM(EventSystem)
// clang-format on

namespace engine {

ENGINE_TYPE_LIST(UiTypes, ENGINE_UI_TYPES)

}  // namespace engine
