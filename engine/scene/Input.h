#pragma once
// Engine::Input: the per-frame view of touches, pointer buttons, keys, typed text and the mouse
// wheel. Platform front ends (the desktop window, the headless harness) feed raw events; at the
// start of each frame BeginFrame turns them into this frame's state. The first touch also acts
// as pointer button 0. A press and a release of the same finger never land in one frame: the
// release waits for the next frame so the press is seen.

#include "engine/scene/Math.h"

#include <string>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Escape, Return, Backspace, Delete, Tab, LeftArrow, RightArrow, UpArrow, DownArrow, Space };

class Input {
public:
    // This frame's state.
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();
    // What an input method is composing and has not typed yet (shown in the field being edited),
    // with its caret in code points; empty when nothing is being composed. Kept until changed.
    static const std::string& compositionString();
    static int compositionCursor();
    // When off, only the first finger down is reported.
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool enabled);

    // Feeding raw events (applied at the next BeginFrame, in order).
    static void FingerDown(int fingerId, Vector2 position);
    static void FingerMove(int fingerId, Vector2 position);
    static void FingerUp(int fingerId);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void TypeText(std::string utf8);
    // An empty text ends the composition.
    static void Compose(std::string utf8, int cursor = 0);
    static void Scroll(Vector2 delta);

    static void BeginFrame();
    // Forgets all state and queued events (between tests).
    static void Reset();
};

} // namespace Engine
