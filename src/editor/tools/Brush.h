#pragma once
// Brush: paints on a raw image's texture with a circular brush. Touches that begin on the picture
// become strokes: dabs along the finger stamp weights into a BrushStroke, a painting pass at most
// ten times a second blends them from the picture at the stroke's start, and the painted pixels
// are uploaded two frames later (at once on release), so many dabs cost one upload. Every stroke
// leaves a snapshot 0.8 s after the last held frame, for undo and redo. Times are unscaled real
// time, except the first dab of a touch, which waits 0.2 s of the frame clock so that a second
// finger can still turn the touch into a pinch. Main thread only.

#include "core/BaseScriptUpdate.h"
#include "editor/tools/BrushSnapshots.h"
#include "editor/tools/BrushStroke.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Color.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Math.h"
#include "engine/scene/Texture.h"
#include "engine/tween/Sequence.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quor {

class Brush : public BaseScriptUpdate {
public:
    using DrawCircleMode = BrushMode;
    using Texture = std::shared_ptr<Engine::Texture2D>;
    static constexpr double FirstDabDelay = 0.2;
    static constexpr double PassInterval = 0.1;
    static constexpr double TextureChangeDelay = 0.3;
    static constexpr double SnapshotDelay = 0.8;
    static constexpr int KeyColorRadius = 3;

    // Template settings: the outline that follows the finger and the one shown after a size change.
    Engine::Handle<Engine::Image> _drawArea;
    Engine::Handle<Engine::Image> _drawAreaPreview;

    std::optional<Engine::Color> avgColor;
    Engine::Color brushColor = Engine::Color::black();
    float brushWeight = 1;
    float trimWeight = 0.02f;
    float brushTrimWeight = 1;
    DrawCircleMode drawMode = DrawCircleMode::color;
    double waitTime = 0;
    Engine::SequencePtr sequence;

    void Setup(Engine::RawImage* target, Texture originalTex, std::function<void()> onTextureChange);

    int brushSize() const { return _brushSize; }
    // Also shows the size preview.
    void brushSize(int size);
    void ShowPreview();
    // Pixels within r of (x, y) red at half alpha, the rest transparent; point filtered, applied.
    static void SetDrawAreaTexture(Engine::Texture2D& texture, int x, int y, int r);
    float loopDrawDist() const;

    void GroupUpdate() override;
    void AddLoopPosition(Engine::Vector2 p, float weight, bool force);
    void PreDrawCircle(int x, int y, int r, DrawCircleMode mode);
    // Mean colour of the opaque pixels within rd of (x, y), alpha 1; NaN channels when there is none.
    static Engine::Color GetAvgColor(const Engine::Texture2D& texture, int x, int y, int rd);
    void Draw();
    void SetSprite(bool force);

    void WaitAndRegisUndoData(bool force);
    void Undo();
    void Redo();
    void SetUndoRedoCallback(std::function<void()> action) { _onUndoRedoComplete = std::move(action); }
    void StopUndoRedo();

    int currentIndex() const { return _undoList.currentIndex(); }
    const BrushSnapshots& undoList() const { return _undoList; }
    // A stroke is under way (its arrays exist).
    bool hasStroke() const { return static_cast<bool>(_stroke); }
    bool uploadPending() const { return _setSp.isRunning(); }
    Engine::Vector2 lastTaskPosi() const { return _lastTaskPosi; }
    Engine::RawImage* target() const { return _target.get(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnDisabled() override;

private:
    Engine::Texture2D* targetTexture() const;
    bool ToLocal(Engine::Vector2 screen, Engine::Vector2& local) const;
    void CreateStroke();
    void DropStroke();
    void Upload();
    void Register();
    void ShowSnapshot(int index);
    float Tolerance(DrawCircleMode mode, bool forPass) const;
    void ShowDrawArea(Engine::Image& image, Engine::Vector2 position);
    Engine::Routine CoFirstDab();
    Engine::Routine CoUpload();
    Engine::Routine CoRegister();

    Engine::Handle<Engine::RawImage> _target;
    Engine::Handle<Engine::RectTransform> _targetRect;
    Texture _originalTex;
    std::vector<Engine::Color> _originalPixels; // read once, for the redo mode
    std::function<void()> _onTextureChange;
    int _brushSize = 20;
    std::unique_ptr<BrushStroke> _stroke;
    std::optional<std::vector<Engine::Color>> _refSetTexPixel;
    bool _isTextureEdited = false;
    bool _isClickedOnOther = false;
    int _width = 0;
    int _height = 0;
    double _nextSendTextureChangeEvent = 0;
    Engine::RoutineHandle _mouseDownDelay;
    Engine::Vector2 _lastTaskPosi{0, 0};
    Engine::RoutineHandle _setSp;
    Engine::Color _avgC{NAN, NAN, NAN, 1};
    double _waitDrawTime = 0;
    bool _needRegisUndoRedo = false;
    std::function<void()> _onUndoRedoComplete;
    BrushSnapshots _undoList;
    bool _useUndoRedo = true;
    Engine::RoutineHandle _waitCo;
};

} // namespace Quor
