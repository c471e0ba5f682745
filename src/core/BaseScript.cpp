/*
 * Finds the nearest canvas once and keeps its handle; a miss is looked up again.
 */
#include "core/BaseScript.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"

Engine::RectTransform* BaseScript::canvasRect() {
    if (!_canvasRect) {
        if (auto* canvas = GetComponentInParent<Engine::Canvas>(true)) _canvasRect = &canvas->rectTransform();
    }
    return _canvasRect.get();
}
