/*
 * Turns a touch on a raw image into brush marks on its texture and records the results for undo.
 * GroupUpdate drives the work: it asks for a snapshot, runs a painting pass, then turns the
 * pointer into dabs, so a dab it stamps waits for a later frame's pass. Dabs put weights into
 * _stroke, passes write colours into _refSetTexPixel, and Upload copies those to the texture and
 * marks them for the next Register. On release the stroke goes first, the painted copy only after
 * its upload.
 */
#include "editor/tools/Brush.h"

#include "core/QuorInput.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Input.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Sprite.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace Quor {

namespace {
constexpr Engine::Color OutlineColor{1, 0, 0, 0.5f};
// Seconds, like the hold: a preview lasts 0.2 + 2 + 0.2 = 2.4 s in all.
constexpr double PreviewFade = 0.2;
constexpr double PreviewHold = 2;
} // namespace

void Brush::Setup(Engine::RawImage* target, Texture originalTex, std::function<void()> onTextureChange) {
    _target = target;
    _targetRect = target ? &target->node().rectTransform() : nullptr;
    _originalTex = std::move(originalTex);
    // Emptied so that the redo mode reads the pixels of the new original on its next pass.
    _originalPixels.clear();
    _onTextureChange = std::move(onTextureChange);
    _width = _originalTex ? _originalTex->width() : 0;
    _height = _originalTex ? _originalTex->height() : 0;
    // The outlines live in the picture's own coordinates.
    for (Engine::Image* outline : {_drawArea.get(), _drawAreaPreview.get()})
        if (outline && target) {
            outline->node().SetParent(&target->node(), false);
            // GroupUpdate accepts a touch only when the picture is the front raycast hit; an
            // outline that took raycasts would lie over it and block painting.
            outline->raycastTarget(false);
        }
}

// Looked up again on each call, because the target is held by a handle and may be gone. Callers
// must check for null.
Engine::Texture2D* Brush::targetTexture() const {
    Engine::RawImage* target = _target.get();
    return target ? target->texture().get() : nullptr;
}

// Answers false when there is no target rectangle. The camera comes from the canvas above the
// picture and is null when there is no canvas.
bool Brush::ToLocal(Engine::Vector2 screen, Engine::Vector2& local) const {
    Engine::RectTransform* rect = _targetRect.get();
    if (!rect) return false;
    const Engine::Canvas* canvas = rect->node().GetComponentInParent<Engine::Canvas>(true);
    Engine::Camera* camera = canvas ? const_cast<Engine::Canvas*>(canvas)->eventCamera() : nullptr;
    return Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local);
}

void Brush::brushSize(int size) {
    _brushSize = size;
    ShowPreview();
}

// Spacing of dabs along a drag, a tenth of the brush size but at least 1: size 20 gives 2, size 5
// gives 1 rather than 0.5. The lower bound also keeps the step in AddLoopPosition above zero,
// without which its loop would not end.
float Brush::loopDrawDist() const { return std::max(1.0f, static_cast<float>(_brushSize) * 0.1f); }

void Brush::SetDrawAreaTexture(Engine::Texture2D& texture, int x, int y, int r) {
    const long r2 = static_cast<long>(r) * r;
    for (int j = 0; j < texture.height(); ++j)
        for (int i = 0; i < texture.width(); ++i) {
            const long d2 = static_cast<long>(x - i) * (x - i) + static_cast<long>(y - j) * (y - j);
            texture.SetPixel(i, j, d2 < r2 ? OutlineColor : Engine::Color::clear());
        }
    texture.filterMode(Engine::FilterMode::Point);
    texture.Apply();
}

void Brush::ShowDrawArea(Engine::Image& image, Engine::Vector2 position) {
    // The square just holds the circle: size 20 gives 40 x 40 with the centre at (20, 20). Size 0
    // still gets a 1 x 1 texture, which stays transparent.
    const int side = std::max(1, 2 * _brushSize);
    auto texture = std::make_shared<Engine::Texture2D>(side, side);
    SetDrawAreaTexture(*texture, _brushSize, _brushSize, _brushSize);
    image.sprite(std::make_shared<Engine::Sprite>(texture));
    Engine::RectTransform& rt = image.node().rectTransform();
    rt.sizeDelta({static_cast<float>(side), static_cast<float>(side)});
    rt.localPosition({position.x, position.y, 0});
    image.node().SetActive(true);
}

void Brush::ShowPreview() {
    // A preview still running is killed first, or its fades and its final hide would act on the
    // outline shown below.
    if (sequence) {
        auto running = std::move(sequence);
        running->Kill();
    }
    Engine::Image* preview = _drawAreaPreview.get();
    if (!preview) return;
    Engine::Vector2 local{};
    const Engine::Vector2 centre{Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f};
    if (ToLocal(centre, local)) local = {std::floor(local.x), std::floor(local.y)};
    ShowDrawArea(*preview, local);
    preview->color(preview->color().WithAlpha(0));
    // The callback runs after the fades, when the image may be gone, so it captures a handle and
    // checks it instead of keeping the pointer.
    Engine::Handle<Engine::Image> image(preview);
    auto s = Engine::Tweens::MakeSequence();
    s->Append(Engine::SceneTweens::FadeGraphic(*preview, 1, PreviewFade));
    s->AppendInterval(PreviewHold);
    s->Append(Engine::SceneTweens::FadeGraphic(*preview, 0, PreviewFade));
    s->AppendCallback([image] {
        if (Engine::Image* i = image.get()) i->node().SetActive(false);
    });
    sequence = s;
}

// Takes two copies of the picture: the stroke keeps one unchanged as the source for blending, and
// _refSetTexPixel receives the painted result.
void Brush::CreateStroke() {
    Engine::Texture2D* texture = targetTexture();
    if (!texture) return;
    auto pixels = texture->GetPixels();
    _refSetTexPixel = pixels;
    _stroke = std::make_unique<BrushStroke>(texture->width(), texture->height(), std::move(pixels));
}

// Forgets the key colour along with the stroke, so the next stroke samples its own.
// _refSetTexPixel is left alone because the release still has to upload it.
void Brush::DropStroke() {
    _stroke.reset();
    avgColor.reset();
    _avgC = {NAN, NAN, NAN, 1};
}

Engine::Routine Brush::CoFirstDab() {
    co_yield Engine::WaitForSeconds{FirstDabDelay};
    // A tap released within the delay has already dropped its stroke, so a new one is made here
    // and the tap still leaves a dab.
    if (!_stroke) CreateStroke();
    AddLoopPosition(_lastTaskPosi, brushWeight, true);
}

void Brush::GroupUpdate() {
    const double now = QuorInput::Now();
    // Comes before Draw so that the first touch stores the untouched picture as entry 0; otherwise
    // there would be nothing to undo the first stroke to.
    if (_useUndoRedo && QuorInput::IsAnyMouse()) WaitAndRegisUndoData(false);
    // Two-finger gestures zoom and pan; they never paint.
    if (QuorInput::currentTapMaxTouchCount() >= 2) {
        // Cancels the first dab of a touch that has become a pinch, before its 0.2 s are over.
        _mouseDownDelay.Stop();
        return;
    }
    Draw();

    const Engine::Vector2 pointer = QuorInput::mousePosition();
    if (QuorInput::isSingleDown()) {
        Engine::RawImage* target = _target.get();
        // Assumed until the raycast proves otherwise, so without an event system no touch paints.
        _isClickedOnOther = true;
        if (Engine::EventSystem* events = Engine::EventSystem::current()) {
            const auto hits = events->RaycastAll(pointer);
            _isClickedOnOther = hits.empty() || !target || hits.front().node.get() != &target->node();
        }
        Engine::Vector2 local;
        if (!_isClickedOnOther && ToLocal(pointer, local)) {
            const Engine::Rect r = _targetRect->rect();
            // Shifts from coordinates around the rectangle's centre to ones from its lower left
            // corner: in a 200 wide rectangle, x = -100 becomes 0. As this is also where the held
            // branch below measures from, the press itself moves no distance and stamps nothing
            // before the delayed dab.
            _lastTaskPosi = local + Engine::Vector2{r.width / 2, r.height / 2};
            _mouseDownDelay.Stop();
            _mouseDownDelay = StartTask(CoFirstDab());
            if (Engine::Image* area = _drawArea.get()) ShowDrawArea(*area, {std::floor(local.x), std::floor(local.y)});
        }
    }

    if (Engine::Input::GetMouseButton(0) && _target.get() && !_isClickedOnOther) {
        if (!_stroke) CreateStroke();
        // Pushed forward on each held frame, so the change callback waits until 0.3 s after the
        // last one.
        _nextSendTextureChangeEvent = now + TextureChangeDelay;
        Engine::Vector2 local;
        if (ToLocal(pointer, local)) {
            if (Engine::Image* area = _drawArea.get())
                area->node().rectTransform().localPosition({std::floor(local.x), std::floor(local.y), 0});
            const Engine::Rect r = _targetRect->rect();
            AddLoopPosition(local + Engine::Vector2{r.width / 2, r.height / 2}, brushWeight, false);
        }
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        // The upload below reads only _refSetTexPixel, so the stroke can go first.
        DropStroke();
        SetSprite(true);
    } else if (Engine::Image* area = _drawArea.get(); area && area->node().activeSelf()) {
        area->node().SetActive(false);
    }

    if (_isTextureEdited && now > _nextSendTextureChangeEvent) {
        _isTextureEdited = false;
        if (_onTextureChange) _onTextureChange();
    }
}

void Brush::AddLoopPosition(Engine::Vector2 p, float /*weight*/, bool force) {
    const float d = (p - _lastTaskPosi).magnitude();
    const float step = loopDrawDist();
    // _lastTaskPosi stays put on this return, which is how small moves come to exceed the step.
    if (!(d > step || force)) return; // short moves add up
    if (d <= 0) {
        PreDrawCircle(static_cast<int>(p.x), static_cast<int>(p.y), _brushSize, drawMode);
    } else {
        // Stamps from the old position up to, but not including, p: a move of 8 with step 2 gives
        // t = 0, 0.25, 0.5 and 0.75. The next segment begins at p and stamps it then.
        for (float t = 0; t < 1; t += step / d) {
            const Engine::Vector2 q = _lastTaskPosi + (p - _lastTaskPosi) * t;
            PreDrawCircle(static_cast<int>(q.x), static_cast<int>(q.y), _brushSize, drawMode);
        }
    }
    _lastTaskPosi = p;
}

// 1 means no similarity test. For subtract the two uses differ: with forPass false it can call for
// a key colour to be sampled, but the painting pass gets 1.
float Brush::Tolerance(DrawCircleMode mode, bool forPass) const {
    switch (mode) {
    case DrawCircleMode::color:
    case DrawCircleMode::multiply:
    case DrawCircleMode::additive: return brushTrimWeight;
    case DrawCircleMode::subtract: return forPass ? 1.0f : brushTrimWeight;
    case DrawCircleMode::trim: return trimWeight;
    case DrawCircleMode::eraser:
    case DrawCircleMode::redo: return 1.0f;
    }
    return 1.0f;
}

void Brush::PreDrawCircle(int x, int y, int r, DrawCircleMode mode) {
    if (!_stroke) return;
    // The key colour is sampled once per stroke, at its first dab. A NaN result means only
    // transparent pixels were found, so the next dab tries again; weights stamped meanwhile stay
    // and can be painted once a colour is known.
    if (Tolerance(mode, false) < 1 && (!avgColor || std::isnan(avgColor->r)))
        if (Engine::Texture2D* texture = targetTexture()) {
            _avgC = GetAvgColor(*texture, x, y, KeyColorRadius);
            avgColor = _avgC;
        }
    _stroke->Stamp(x, y, r);
}

// With rd = 3 the strict distance test keeps offsets up to 2 each way (2 * 2 + 2 * 2 = 8 < 9), so
// at most 25 pixels count, fewer at the picture's edge. Half-transparent pixels count as much as
// opaque ones.
Engine::Color Brush::GetAvgColor(const Engine::Texture2D& texture, int x, int y, int rd) {
    double r = 0, g = 0, b = 0;
    int count = 0;
    const long rd2 = static_cast<long>(rd) * rd;
    for (int j = std::max(0, y - rd); j <= std::min(texture.height() - 1, y + rd); ++j)
        for (int i = std::max(0, x - rd); i <= std::min(texture.width() - 1, x + rd); ++i) {
            const long d2 = static_cast<long>(x - i) * (x - i) + static_cast<long>(y - j) * (y - j);
            if (d2 >= rd2) continue;
            const Engine::Color c = texture.GetPixel(i, j);
            if (c.a <= 0) continue;
            r += c.r;
            g += c.g;
            b += c.b;
            ++count;
        }
    if (count == 0) return {NAN, NAN, NAN, NAN};
    return {static_cast<float>(r / count), static_cast<float>(g / count), static_cast<float>(b / count), 1};
}

void Brush::Draw() {
    if (!_stroke) return;
    const double now = QuorInput::Now();
    // Weights stamped between passes stay in the stroke, so a skipped call only delays them.
    if (now < _waitDrawTime) return;
    _waitDrawTime = now + PassInterval;
    if (!_refSetTexPixel) _refSetTexPixel = _stroke->refTexPixel();
    BrushStroke::PassSettings settings;
    settings.mode = drawMode;
    settings.brushColor = brushColor;
    settings.brushWeight = brushWeight;
    settings.tolerance = Tolerance(drawMode, true);
    settings.keyColor = _avgC;
    if (drawMode == DrawCircleMode::redo) {
        if (_originalPixels.empty() && _originalTex) _originalPixels = _originalTex->GetPixels();
        // An unedited picture of another size has nothing to restore from.
        if (_originalPixels.size() != _stroke->refTexPixel().size()) return;
        settings.original = &_originalPixels;
    }
    if (_stroke->Paint(settings, *_refSetTexPixel)) _isTextureEdited = true;
    // Requested even when the pass painted nothing. The snapshot that may follow costs no entry,
    // since Push ignores an unchanged picture.
    SetSprite(false);
}

void Brush::Upload() {
    // Clears the handle of the finished wait, so that the next pass can schedule another upload.
    _setSp = {};
    Engine::Texture2D* texture = targetTexture();
    if (!texture || !_refSetTexPixel ||
        _refSetTexPixel->size() != static_cast<std::size_t>(texture->width()) * texture->height())
        return;
    texture->SetPixels(*_refSetTexPixel);
    texture->Apply();
    _needRegisUndoRedo = true;
}

Engine::Routine Brush::CoUpload() {
    co_yield Engine::WaitForEndOfFrame{};
    co_yield Engine::WaitForEndOfFrame{};
    Upload();
}

// Without force, a request made while an upload is waiting joins it, because Upload reads the
// painted copy only when it runs. With force the wait is cancelled, the upload happens at once and
// the copy is released.
void Brush::SetSprite(bool force) {
    if (!_refSetTexPixel) return;
    if (force) {
        _setSp.Stop();
        Upload();
        _refSetTexPixel.reset();
    } else if (!_setSp.isRunning()) {
        _setSp = StartTask(CoUpload());
    }
}

// Each call moves the deadline that the one waiting routine checks: if the last held frame is at
// 5.0 s, the snapshot is taken once the clock passes 5.8 s. With force, or with an empty list, it
// registers at once.
void Brush::WaitAndRegisUndoData(bool force) {
    if (force || currentIndex() < 0) {
        _waitCo.Stop();
        Register();
        return;
    }
    waitTime = QuorInput::Now() + SnapshotDelay;
    if (!_waitCo.isRunning()) _waitCo = StartTask(CoRegister());
}

Engine::Routine Brush::CoRegister() {
    Engine::Handle<Brush> self(this);
    Engine::WaitUntil wait{[self] {
        Brush* brush = self.get();
        // A brush that is gone ends the wait, and the check after it then leaves without touching
        // any member.
        return !brush || QuorInput::Now() > brush->waitTime;
    }};
    co_yield std::move(wait);
    if (!self.get()) co_return;
    _waitCo = {};
    Register();
}

void Brush::Register() {
    if (!_useUndoRedo) return;
    // After the first entry, only an upload since the last snapshot makes a new one worth reading
    // back from the texture.
    if (currentIndex() >= 0 && !_needRegisUndoRedo) return;
    Engine::Texture2D* texture = targetTexture();
    if (!texture) return;
    _needRegisUndoRedo = false;
    _undoList.Push(texture->GetPixels32(), texture->width(), texture->height());
}

void Brush::ShowSnapshot(int index) {
    Engine::Texture2D* texture = targetTexture();
    if (!texture) return;
    texture->SetPixels32(_undoList.Restore(index));
    texture->Apply();
    if (_onUndoRedoComplete) _onUndoRedoComplete();
}

void Brush::Undo() {
    // A pending upload or a tap's leftover stroke would paint the old pixels over the snapshot.
    _setSp.Stop();
    _setSp = {};
    DropStroke();
    _refSetTexPixel.reset();
    // Stores an edit not yet in the list, so that it can be redone. With entry 1 current and a new
    // stroke uploaded, the stroke becomes entry 2 and entry 1 is shown.
    WaitAndRegisUndoData(true);
    if (currentIndex() > 0) ShowSnapshot(currentIndex() - 1);
}

// Unlike Undo it registers nothing first: pushing a changed picture would drop the very entries it
// is to reach.
void Brush::Redo() {
    _setSp.Stop();
    _setSp = {};
    DropStroke();
    _refSetTexPixel.reset();
    if (currentIndex() >= 0 && currentIndex() + 1 < _undoList.count()) ShowSnapshot(currentIndex() + 1);
}

void Brush::StopUndoRedo() {
    // Cleared before the list: an empty list would otherwise make the next touch store a first
    // entry again.
    _useUndoRedo = false;
    _waitCo.Stop();
    _undoList.Clear();
}

void Brush::OnDisabled() {
    _waitCo.Stop();
    BaseScriptUpdate::OnDisabled();
}

void Brush::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScriptUpdate::VisitReferences(v);
    v(_drawArea);
    v(_drawAreaPreview);
    v(_target);
    v(_targetRect);
}

} // namespace Quor
