#pragma once
// Engine::Testing::Script: a scripted run as plain text, one step a line; '#' starts a comment
// (outside quotes), blank lines are skipped. Coordinates are screen pixels from the top-left
// corner, as a screenshot shows them. TARGET is "LABEL" (a visible text, or the button that
// carries it) or @path (a node path as `dump` writes it, or its unique ending). Seconds are
// decimal numbers. Texts are in double quotes, with \" \\ and \n as escapes (and \b, the backspace
// key, in `type`). A label may be followed by #N: the N-th node showing it (from 1, in the order
// `dump` lists them).
//
//   tap TARGET [timeout S]          tap X Y
//   drag TARGET DX DY [steps N]     drag X1 Y1 X2 Y2 [steps N]
//   pinch TARGET SCALE [steps N]    pinch X Y SCALE [steps N]      (two fingers, 200 px apart)
//   type "TEXT"                     into the field being edited
//   back                            the device back key
//   deeplink "URL"                  the device opens the app with a link
//   wait S                          S seconds of the app's clock
//   until scene NAME [timeout S]    until text "TEXT" [timeout S]
//   until settled [timeout S]       until no transition (tween, fade) runs
//   expect scene NAME               expect text "TEXT"             expect no text "TEXT"
//   screenshot FILE.png             dump FILE.txt                  (the tree snapshot with rects)
//   screenshot FILE.png @path       (only that node's rectangle)   a screenshot waits until settled
//   admin METHOD PATH [JSON]        a call to the server's admin endpoints (the rest of the line is
//                                   the body; $user stands for the id of the user the app runs as)
//
// Developer steps (not offered to users):
//   hold TARGET SECONDS             a long press
//   open editor SLOT                the card editor on a local canvas slot (as its confirmation does)
//   open gradient                   the gradient picker for the editor's focused text (bare without one)
//   open camera OUT.png             the camera page; the photo it hands back is written to OUT.png
//   open image-edit IN.png OUT.png  the image editor on IN.png; the picture saved is written to OUT.png

#include "engine/scene/Math.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

// A script that does not parse or cannot be read: "FILE:LINE: reason".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptTarget {
    enum class Kind { Point, Label, Path };
    Kind kind = Kind::Point;
    std::string text; // label or path
    Vector2 point;    // top-left origin
    int index = 0;    // label #N: the N-th node showing it; 0: the first one reachable
};

struct ScriptStep {
    enum class Action {
        Tap,
        Drag,
        Pinch,
        Type,
        Back,
        DeepLink,
        Wait,
        UntilScene,
        UntilText,
        ExpectScene,
        ExpectText,
        ExpectNoText,
        UntilSettled,
        Screenshot,
        Dump,
        Hold,
        Open,
        Admin
    };
    Action action = Action::Wait;
    int line = 0;
    std::string source; // the line as written, without its comment
    ScriptTarget target;
    Vector2 move; // drag: the end point (from a point) or the offset (from a target)
    float scale = 1;
    std::string text;           // typed text, link, scene name, searched text, file, or what `open` opens
    std::string argument;       // open: the slot or the (first) file; admin: the path
    std::string secondArgument; // open image-edit: the output file; admin: the body
    double seconds = 0;
    std::optional<double> timeout;
    int steps = 10;
};

class Script {
public:
    // `name` is what error messages call the script (its file name).
    static Script Parse(std::string_view text, const std::string& name = "script");
    static Script Load(const std::filesystem::path& file);

    const std::vector<ScriptStep>& steps() const { return _steps; }
    const std::string& name() const { return _name; }
    // The file it was loaded from; empty for a parsed text.
    const std::filesystem::path& file() const { return _file; }

private:
    std::vector<ScriptStep> _steps;
    std::string _name;
    std::filesystem::path _file;
};

} // namespace Engine::Testing
