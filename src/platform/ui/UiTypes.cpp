/*
 * Lists the ui layer's component types and its two systems in a single macro, from which
 * ENGINE_TYPE_LIST builds UiTypes(). Types and systems go through separate macro parameters.
 */
#include "platform/ui/UiTypes.h"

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

namespace engine {

ENGINE_TYPE_LIST(UiTypes, ENGINE_UI_TYPES)

}  // namespace engine
