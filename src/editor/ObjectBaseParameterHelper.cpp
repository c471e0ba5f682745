/*
 * Connects the editor's menu entries to the text popups and property windows that change a card
 * object. Most panels are a Property, which pairs a label with a getter and a setter, passed to
 * one of the Open templates: the getter supplies the window's starting value and Writer turns the
 * setter into its callback. Font size, image scale, tile and move panels have callbacks of their
 * own because they convert values or touch more than one property. Callbacks hold handles instead
 * of pointers, since a window can outlive the object it edits. CloseAllParameterPopup has to know
 * every window type opened here.
 */
#include "editor/ObjectBaseParameterHelper.h"

#include "api/records/ProfileRecords.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/ImageBaseObject.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/NormalizedRange.h"
#include "card/canvas/RoundCornerBgObjectBase.h"
#include "card/canvas/TextObject.h"
#include "core/TextDefines.h"
#include "editor/ObjectMoveWindow.h"
#include "editor/tools/CommonColorPickerWindow.h"
#include "editor/tools/CommonGradientPickerWindow.h"
#include "editor/tools/CommonSingleSlider2DWindow.h"
#include "editor/tools/CommonSingleSliderWindow.h"
#include "editor/tools/DoubleSliderWindow.h"
#include "editor/tools/GradientPreset.h"
#include "editor/tools/TileBgSelectWindow.h"
#include "engine/scene/Text.h"
#include "ui/TextInputPopup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

using Engine::Color;
using Engine::InputField;
using Engine::Vector2;
using Quor::ImageBaseObject;
using Quor::NameCardObject;
using Quor::ObjectBase;
using Quor::RoundCornerBgObjectBase;
using Quor::TextObject;
using Quor::Helper::NameCardObject::NormalizedRange;
using Quor::Model::Data::GradientPreset;
using CreateNameCard = TextDefines::CreateNameCard;
using Quor::Model::Data::ProfileInfoData;

namespace {

// The multi-line entry of the editor: no line limit, so the cut is to the byte limit in total.
void OpenMultiLine(std::string input, std::function<void(const std::string&)> output) {
    TextInputPopup::Open(std::move(input), std::move(output), ObjectBaseParameterHelper::TextByteLimit,
                         TextDefines::CreateNameCard::textInfoPopupTitle(), InputField::LineType::MultiLineNewline, 0,
                         InputField::ContentType::Standard);
}

// The list, the entry and its account may each be absent, and the index may be past the end; all
// of these give an empty string.
std::string AccountAt(const ProfileInfoData& profile, std::size_t index) {
    if (!profile.sns || index >= profile.sns->size()) return "";
    const auto& entry = (*profile.sns)[index];
    return entry && entry->account ? *entry->account : "";
}

} // namespace

// Rewrites an existing object's text. An empty entry is written too, unlike in the two methods
// that create text, which ignore it.
void ObjectBaseParameterHelper::EditText(TextObject* obj) {
    if (!obj) return;
    Engine::Handle<TextObject> target(obj);
    OpenMultiLine(obj->text(), [target](const std::string& text) {
        TextObject* object = target.get();
        if (!object) return;
        object->text(text);
        // Runs after the text is set, so that the rectangle is worked out from the new content and
        // not the old.
        object->SetRectSizeReferenceByFontSize(0);
    });
}

// Starts from an empty entry and adds a text object to the card on output. An empty text adds
// nothing and leaves onSuccess uncalled.
void ObjectBaseParameterHelper::OpenInputTextPopupByCreateName(NameCardObject* nameCard,
                                                               std::function<void(ObjectBase*)> onSuccess) {
    if (!nameCard) return;
    Engine::Handle<NameCardObject> card(nameCard);
    OpenMultiLine("", [card, onSuccess = std::move(onSuccess)](const std::string& text) {
        NameCardObject* target = card.get();
        if (!target || text.empty()) return;
        // AddText may give null; onSuccess receives only an object that was really made, and may
        // itself be empty.
        TextObject* made = target->AddText(text);
        if (made && onSuccess) onSuccess(made);
    });
}

// The one-line counterpart, shared by the profile entries below: defaultStr is only a suggestion
// in the input field, and nothing is added to the card until the popup returns a text that is not
// empty.
void ObjectBaseParameterHelper::OpenInputTextPopup(NameCardObject* nameCard, const std::string& defaultStr) {
    if (!nameCard) return;
    Engine::Handle<NameCardObject> card(nameCard);
    TextInputPopup::Open(
        defaultStr,
        [card](const std::string& text) {
            if (NameCardObject* target = card.get(); target && !text.empty()) target->AddText(text);
        },
        OneLineByteLimit, TextDefines::CreateNameCard::textInfoPopupTitle(), InputField::LineType::SingleLine, 1,
        InputField::ContentType::Standard);
}

void ObjectBaseParameterHelper::WriteProducerName(NameCardObject* nameCard, const ProfileInfoData& profile) {
    // A missing name opens the same popup with an empty field, so the user can still type one.
    OpenInputTextPopup(nameCard, profile.ProducerName().value_or(""));
}

void ObjectBaseParameterHelper::WriteOfficeName(NameCardObject* nameCard, const ProfileInfoData& profile) {
    OpenInputTextPopup(nameCard, profile.OfficeName().value_or(""));
}

void ObjectBaseParameterHelper::WriteIdolDescription(NameCardObject* nameCard, const ProfileInfoData& profile,
                                                     int num) {
    const std::vector<std::string> names = profile.IdolNames();
    // The sign is tested before the cast, because -1 as size_t would become a huge index. With two
    // names, num 1 gives the second and num 2 an empty field.
    const bool valid = num >= 0 && static_cast<std::size_t>(num) < names.size();
    OpenInputTextPopup(nameCard, valid ? names[static_cast<std::size_t>(num)] : "");
}

void ObjectBaseParameterHelper::WriteTwitterAccount(NameCardObject* nameCard, const ProfileInfoData& profile) {
    // Entry 0 of the account list is the one used here; WriteCorvID takes its index from the
    // caller.
    OpenInputTextPopup(nameCard, AccountAt(profile, 0));
}

void ObjectBaseParameterHelper::WriteCorvID(NameCardObject* nameCard, const ProfileInfoData& profile, int num) {
    const std::size_t count = profile.sns ? profile.sns->size() : 0;
    // Asks for at least two entries as well as a valid index: with three entries num 1 gives the
    // second account, while with a single entry even num 0 gives an empty field.
    const bool valid = count >= 2 && num >= 0 && static_cast<std::size_t>(num) < count;
    OpenInputTextPopup(nameCard, valid ? AccountAt(profile, static_cast<std::size_t>(num)) : "");
}

void ObjectBaseParameterHelper::LockUnLock(ObjectBase* obj) {
    if (obj) obj->isLockedObject(!obj->isLockedObject());
}

// ---- property panels

namespace {

// About 1.2e-7. Serves as the tolerance for an alpha of zero and for a slider value equal to its
// start.
constexpr float Epsilon = std::numeric_limits<float>::epsilon();

// One property of an object kind: its panel label (empty: the caller's title) and its accessors.
template <class T, class V>
struct Property {
    const char* label;
    // Plain function pointers, so an accessor lambda must not capture; the object is passed in on
    // each call instead.
    V (*get)(const T&);
    void (*set)(T&, V);
};
// Expects one overloaded name on the object that reads without an argument and writes with one. A
// property that needs more than a single call is written out by hand, as OutlineWidth is.
#define QUOR_PROPERTY(T, V, label, name)                                                                               \
    Property<T, V> {                                                                                                   \
        label, [](const T& o) -> V { return o.name(); }, [](T& o, V v) { o.name(v); }                                  \
    }

using Bg = RoundCornerBgObjectBase;
using Txt = TextObject;
using Img = ImageBaseObject;
using Colors = std::array<Color, 4>;

// The windows' display ranges and end labels where a panel has them.
struct Display {
    // The default of 0 to 1 without end labels is what a panel gets when it passes no Display.
    float min = 0, max = 1;
    std::string up, down;
    bool snapOff = false;
};
// Range from 0 to max with the enlarge and reduce labels, used by the size, scale and outline
// panels.
Display Sized(float max) {
    return {0, max, CreateNameCard::menuInfoLabelExpansion(), CreateNameCard::menuInfoLabelReduction()};
}

// Tests the first character, so label may be empty but not null. An empty one picks the caller's
// title.
std::string LabelOf(const char* label, const std::string& title) { return *label ? std::string(label) : title; }

// The change callback bound to the object the panel was opened for.
template <class T, class... V>
auto Writer(T* obj, void (*set)(T&, V...)) {
    // The handle is resolved on every call, and a change that arrives after the object is gone
    // does nothing. V is deduced from the setter, so the callback takes exactly the setter's
    // arguments.
    return [target = Engine::Handle<T>(obj), set](V... v) {
        if (T* o = target.get()) set(*o, v...);
    };
}

template <class T>
void OpenSlider(T* obj, const Property<T, float>& p, const std::string& title = "", const Display& d = {}) {
    // Checked before p.get, which dereferences the object. The other Open templates do the same,
    // so the one-line Show methods can pass null straight on.
    if (!obj) return;
    // The getter's value and the window's value pass through unscaled; the Display only adds the
    // range and labels to show.
    CommonSingleSliderWindow::Open(LabelOf(p.label, title), Writer(obj, p.set), p.get(*obj), d.min, d.max, d.up, d.down,
                                   d.snapOff);
}

template <class T>
void OpenPad(T* obj, const Property<T, Vector2>& p, const std::string& title = "") {
    if (!obj) return;
    // The pad reports x and y separately while the setter takes one Vector2, hence the small
    // wrapper around this writer.
    auto write = Writer(obj, p.set);
    CommonSingleSlider2DWindow::Open(
        LabelOf(p.label, title),
        [write](float x, float y) {
            write(Vector2{x, y});
        },
        p.get(*obj));
}

template <class T>
void OpenColor(T* obj, const Property<T, Color>& p, const std::string& title = "") {
    if (!obj) return;
    CommonColorPickerWindow::Open(LabelOf(p.label, title), Writer(obj, p.set), p.get(*obj));
}

// The optional step in before runs on the live object ahead of each gradient write, so the object
// is prepared by the time the colours arrive.
template <class T>
void OpenGradient(T* obj, const Property<T, Colors>& p, void (*before)(T&) = nullptr) {
    if (!obj) return;
    auto write = Writer(obj, p.set);
    // A second handle beside the one inside write, because before needs the object itself and not
    // the setter.
    Engine::Handle<T> target(obj);
    CommonGradientPickerWindow::Open(
        p.label,
        [write, target, before](const GradientPreset& preset) {
            if (T* o = target.get(); o && before) before(*o);
            // The preset is flattened to the four-colour array that the setters take; the reverse
            // conversion below supplies the starting preset.
            write(preset.ToArray());
        },
        GradientPreset(p.get(*obj)));
}

// Background part.
const auto Corner = QUOR_PROPERTY(Bg, float, "Corner", cornerSize);
const auto BgShadow = QUOR_PROPERTY(Bg, Vector2, "Shadow", shadowPosition);
const auto BgOutline = QUOR_PROPERTY(Bg, float, "outline", outline);
const auto BgShadowColor = QUOR_PROPERTY(Bg, Color, "Shadow BgColor", shadowColor);
const auto BgColor = QUOR_PROPERTY(Bg, Color, "BgColor", bgColor);
const auto BgGradient = QUOR_PROPERTY(Bg, Colors, "Bg GradientColor", bgGradient);
const auto BgGradientOffset = QUOR_PROPERTY(Bg, Vector2, "Gradient Offset", bgGradientOffset);
const auto BgGradientRotation = QUOR_PROPERTY(Bg, float, "bg  gradient rotation", bgGradientRotation);
// Text objects.
const auto Margin = QUOR_PROPERTY(Txt, float, "Font Margin", margin);
// Empty label: the panel shows the title its caller passes. The same holds for the other
// properties with "" below.
const auto CharSpace = QUOR_PROPERTY(Txt, float, "", characterSpace);
const auto LineSpace = QUOR_PROPERTY(Txt, float, "Line Spacing", lineSpace);
const auto WordSpace = QUOR_PROPERTY(Txt, float, "Word Spacing", wordSpace);
// One slider drives two values: width and dilation are always set to the same number here, and
// only the width is read back as the start.
const Property<Txt, float> OutlineWidth{"", [](const Txt& o) { return o.outlineWidth(); },
                                        [](Txt& o, float v) {
                                            o.outlineWidth(v);
                                            o.outlineDilate(v);
                                        }};
const auto OutlineColor = QUOR_PROPERTY(Txt, Color, "", outlineColor);
const auto TextColor = QUOR_PROPERTY(Txt, Color, "", textColor);
const auto GlowColor = QUOR_PROPERTY(Txt, Color, "font glow Color", glowColor);
const auto GlowOffset = QUOR_PROPERTY(Txt, float, "Glow Offset", glowOffset);
const auto GlowOutter = QUOR_PROPERTY(Txt, float, "Glow Outter", glowOutter);
const auto GlowPower = QUOR_PROPERTY(Txt, float, "Glow Power", glowPower);
const auto UnderlayColor = QUOR_PROPERTY(Txt, Color, "", underaLayColor);
const auto UnderlayOffset = QUOR_PROPERTY(Txt, Vector2, "", underaLayOffset);
const auto TextGradient = QUOR_PROPERTY(Txt, Colors, "Font Gradient Color", textGradient);
// Image objects.
const auto GrayScale = QUOR_PROPERTY(Img, float, "gray scale", grayScale);
const auto Sepia = QUOR_PROPERTY(Img, float, "sepia", sepia);
const auto Negative = QUOR_PROPERTY(Img, float, "negative", negative);
const auto Pixel = QUOR_PROPERTY(Img, float, "pixel", pixel);
const auto Blur = QUOR_PROPERTY(Img, float, "blur", blur);
const auto Disslove = QUOR_PROPERTY(Img, float, "disslove", disslove);
const auto EffectColor = QUOR_PROPERTY(Img, Color, "Eff Color", effectColor);
const auto ImageColor = QUOR_PROPERTY(Img, Color, "", imageColor);
const auto IconShadow = QUOR_PROPERTY(Img, Vector2, "", iconShadowPosition);
const auto IconShadowColor = QUOR_PROPERTY(Img, Color, "", iconShadowColor);
const auto IconOutline = QUOR_PROPERTY(Img, float, "icon outline", iconOutline);
const auto ObjectOutline = QUOR_PROPERTY(Img, float, "", objectOutline);
const auto ObjectOutlineColor = QUOR_PROPERTY(Img, Color, "", objectOutlineColor);
const auto IconGradient = QUOR_PROPERTY(Img, Colors, "Icon GradientColor", iconGradient);
const auto IconGradientOffset = QUOR_PROPERTY(Img, Vector2, "Icon Gradient Offset", iconGradientOffset);
const auto IconGradientRotation = QUOR_PROPERTY(Img, float, "Icon Gradient Rotation", iconGradientRotation);
#undef QUOR_PROPERTY

// The knobs are updated after the size is set, because they have to follow the new rectangle. Both
// image scale panels resize through here.
void Resize(ObjectBase& o, Vector2 size) {
    o.rectTransform().sizeDelta(size);
    o.UpdateKnob();
}

// Shared end of the four layer commands. The focus animation plays even when the index does not
// change, and up tells it the direction.
void LayerMove(ObjectBase* o, int index, bool up) {
    if (!o) return;
    // Raises a negative index to 0, so LayerDown on the lowest object asks for -1 and stays at 0.
    o->node().siblingIndex(std::max(0, index)); // clamped at the end
    o->FocusAnimation(up);
}

} // namespace

// The plain background panels take their label from the property and show the default range of 0
// to 1.
void ObjectBaseParameterHelper::ShowCornerSlider(RoundCornerBgObjectBase* obj) { OpenSlider(obj, Corner); }
void ObjectBaseParameterHelper::ShowShadowSlider2D(RoundCornerBgObjectBase* obj) { OpenPad(obj, BgShadow); }
void ObjectBaseParameterHelper::ShowOutlineSlider(RoundCornerBgObjectBase* obj) { OpenSlider(obj, BgOutline); }
void ObjectBaseParameterHelper::ShowShadowBgColorPicker(RoundCornerBgObjectBase* obj) { OpenColor(obj, BgShadowColor); }
void ObjectBaseParameterHelper::ShowBgColorPicker(RoundCornerBgObjectBase* obj) { OpenColor(obj, BgColor); }

// Does not use Writer, because a chosen tile may also have to change the background colour.
void ObjectBaseParameterHelper::ShowTileSpriteSelectIcon(RoundCornerBgObjectBase* obj) {
    if (!obj) return;
    TileBgSelectWindow::Open("DefaultWindow", [target = Engine::Handle<Bg>(obj)](const std::string& key) {
        Bg* o = target.get();
        if (!o) return;
        o->tileSpriteKey(key);
        // Only a real tile turns a fully transparent background white; an empty key leaves the
        // colour as it is.
        if (!key.empty() && o->bgColor().a < Epsilon) o->bgColor(Color::white());
    });
}

void ObjectBaseParameterHelper::ShowBgGradientColorPicker(RoundCornerBgObjectBase* obj) {
    // Raises an alpha of zero to 1 and keeps the hue before the gradient is written: {0.2, 0.4,
    // 0.6, 0} becomes {0.2, 0.4, 0.6, 1}. A partly transparent colour is not touched.
    OpenGradient<Bg>(obj, BgGradient, [](Bg& o) {
        Color c = o.bgColor();
        if (std::abs(c.a) < Epsilon) o.bgColor({c.r, c.g, c.b, 1});
    });
}

void ObjectBaseParameterHelper::ShowGradientSlider2D(RoundCornerBgObjectBase* obj) { OpenPad(obj, BgGradientOffset); }
void ObjectBaseParameterHelper::ShowBgGradientRotationSlider(RoundCornerBgObjectBase* obj) {
    OpenSlider(obj, BgGradientRotation);
}

// The slider works on a ratio of 0 to 1 that is turned into a font size of 0 to 500, so this panel
// converts in both directions instead of using a Property.
void ObjectBaseParameterHelper::ShowFontSizeSlider(TextObject* obj, const std::string& title) {
    Engine::RichText* mesh = obj ? obj->textMesh() : nullptr;
    if (!mesh) return;
    constexpr float Min = 0, Max = 500;
    // A size of 120 starts at 0.24. A size above 500 is held at 1, the end of the slider.
    const float startRatio = std::clamp(mesh->fontSize() / Max, 0.0f, 1.0f);
    // Ignoring the start value keeps the mere opening of the window from changing the text: a size
    // of 600 starts at 1 and would otherwise drop to 500. Other values are cut to whole sizes, so
    // 0.1234 gives 61.7 and then 61.
    auto apply = [target = Engine::Handle<Txt>(obj), startRatio](float v) {
        Txt* o = target.get();
        if (!o || v == startRatio || !o->textMesh()) return; // the window's report of the start
        // At least 1: a size of 0 leaves nothing to see or touch.
        o->textMesh()->fontSize(std::max(1.0f, std::trunc(NormalizedRange::Lerp(Min, Max, v))));
        // The rectangle is refitted after the new font size is in place, as EditText does after
        // new text.
        o->SetRectSizeReferenceByFontSize(0);
    };
    const Display d = Sized(Max);
    CommonSingleSliderWindow::Open(title, apply, startRatio, Min, Max, d.up, d.down, false);
}

void ObjectBaseParameterHelper::ShowFontMarginSlider(TextObject* obj) { OpenSlider(obj, Margin); }
// Only the numbers shown run from 1 to 100; the setter still receives the slider's own value.
void ObjectBaseParameterHelper::ShowFontCharSpacingSlider(TextObject* obj, const std::string& title) {
    OpenSlider(obj, CharSpace, title,
               {1, 100, CreateNameCard::menuInfoLabelSpread(), CreateNameCard::menuInfoLabelNarrow()});
}
void ObjectBaseParameterHelper::ShowFontLineSpacingSlider(TextObject* obj) { OpenSlider(obj, LineSpace); }
void ObjectBaseParameterHelper::ShowFontWordSpacingSlider(TextObject* obj) { OpenSlider(obj, WordSpace); }
// maxValue is the top of the displayed range and does not limit or scale what is written.
void ObjectBaseParameterHelper::ShowFontOutLineSpacingSingleSlider(TextObject* obj, float maxValue,
                                                                   const std::string& title) {
    OpenSlider(obj, OutlineWidth, title, Sized(maxValue));
}
void ObjectBaseParameterHelper::FontOutLineColor(TextObject* obj, const std::string& title) {
    OpenColor(obj, OutlineColor, title);
}
void ObjectBaseParameterHelper::ShowFontColorPicker(TextObject* obj, const std::string& title) {
    OpenColor(obj, TextColor, title);
}
void ObjectBaseParameterHelper::ShowGlowColorPicker(TextObject* obj) { OpenColor(obj, GlowColor); }
void ObjectBaseParameterHelper::ShowGlowOffserSlider(TextObject* obj) { OpenSlider(obj, GlowOffset); }
void ObjectBaseParameterHelper::ShowGlowOutterSlider(TextObject* obj) { OpenSlider(obj, GlowOutter); }
void ObjectBaseParameterHelper::ShowGlowPowerSlider(TextObject* obj) { OpenSlider(obj, GlowPower); }
void ObjectBaseParameterHelper::ShowTextShadowColorPicker(TextObject* obj, const std::string& title) {
    OpenColor(obj, UnderlayColor, title);
}
void ObjectBaseParameterHelper::ShowTextShadowSlider2D(TextObject* obj, const std::string& title) {
    OpenPad(obj, UnderlayOffset, title);
}

void ObjectBaseParameterHelper::OnClickFontTileSpriteSelectIcon(TextObject* obj, const std::string& title) {
    if (!obj) return;
    // Given an explicit function pointer type because Writer deduces its argument types from it,
    // which it cannot do from a bare lambda.
    void (*set)(Txt&, const std::string&) = [](Txt& o, const std::string& key) { o.fontFaceTextureKey(key); };
    TileBgSelectWindow::Open(title, Writer(obj, set), obj);
}

// No step before the write, unlike the background gradient: the text's own colour and alpha stay
// as they are.
void ObjectBaseParameterHelper::ShowFontGradientColorPicker(TextObject* obj) { OpenGradient(obj, TextGradient); }

// With isAspect one slider scales both sides together; without it width and height each get their
// own.
void ObjectBaseParameterHelper::IconSelectScaleSlider(ImageBaseObject* obj, bool isAspect, const std::string& title) {
    isAspect ? ShowIconScaleSingleSlider(obj, title) : ShowIconScaleDoubleSlider(obj, title);
}

void ObjectBaseParameterHelper::ShowIconScaleSingleSlider(ImageBaseObject* obj, const std::string& title) {
    if (!obj) return;
    const float nativeW = obj->defaultTextureSizeWidth(), nativeH = obj->defaultTextureSizeHeight();
    // Written as a negated comparison so that NaN is refused along with zero and negatives. Both
    // sizes are used as scale bases, and the width as a divisor below.
    if (!(nativeW > 0) || !(nativeH > 0)) return; // nothing to scale from
    // The percentage factor starts at MaxPercent and is replaced by 1 before use: 3 × native at most.
    const float maxScale = 3.0f * static_cast<float>(MaxPercent) / static_cast<float>(MaxPercent);
    // For a native size of 200 × 100, 0.5 gives 300 × 150 and 0 gives the floor of 2 × 1.
    auto apply = [target = Engine::Handle<Img>(obj), nativeW, nativeH, maxScale](float v) {
        Img* o = target.get();
        if (!o) return;
        // Floored at 1 % of native as the free size is: a 0 × 0 object could not be touched again.
        Resize(*o, {std::max(nativeW / 100, NormalizedRange::Lerp(0, maxScale * nativeW, v)),
                    std::max(nativeH / 100, NormalizedRange::Lerp(0, maxScale * nativeH, v))});
    };
    // Taken from the width alone. With a native size of 200 × 100, an object of 200 × 50 starts at
    // 200 / 600, and applying that makes it 200 × 100.
    const float start = obj->rectTransform().rect().width / (maxScale * nativeW);
    apply(start); // the height follows the native aspect at once
    // 300 is the largest scale of three times native, shown as a percentage.
    Display d = Sized(300);
    CommonSingleSliderWindow::Open(title, apply, start, d.min, d.max, d.up, d.down, true);
}

// Each slider changes one side and keeps the other, so the native proportions may be lost here.
void ObjectBaseParameterHelper::ShowIconScaleDoubleSlider(ImageBaseObject* obj, const std::string& title) {
    if (!obj) return;
    const float nativeW = obj->defaultTextureSizeWidth(), nativeH = obj->defaultTextureSizeHeight();
    if (!(nativeW > 0) || !(nativeH > 0)) return;
    const float maxW = 3 * nativeW, maxH = 3 * nativeH;
    const Vector2 size = obj->rectTransform().rect().size();
    // Clamped to the slider's range; an object larger than three times native starts at the end.
    const float startV = std::clamp(size.y / maxH, 0.0f, 1.0f), startH = std::clamp(size.x / maxW, 0.0f, 1.0f);
    Engine::Handle<Img> target(obj);
    // The start is skipped because the range begins at 1 % and not at 0, so it would not map back
    // exactly: with a native height of 200 and a height of 300 the start is 0.5, which would give
    // 301. It also keeps an oversized object from shrinking when the window opens.
    auto vertical = [target, startV, nativeH, maxH](float v) {
        Img* o = target.get();
        if (!o || std::abs(v - startV) < Epsilon) return;
        // The width is read at the time of the call, so a change made meanwhile with the other
        // slider is kept.
        Resize(*o, {o->rectTransform().rect().width, NormalizedRange::Lerp(nativeH / 100, maxH, v)});
    };
    // Mirror of the vertical callback: sets the width and reads the current height.
    auto horizontal = [target, startH, nativeW, maxW](float v) {
        Img* o = target.get();
        if (!o || std::abs(v - startH) < Epsilon) return;
        Resize(*o, {NormalizedRange::Lerp(nativeW / 100, maxW, v), o->rectTransform().rect().height});
    };
    const Display d = Sized(300);
    // The vertical callback and start come before the horizontal ones. Both pairs have the same
    // shape, so the compiler would not catch a swap.
    DoubleSliderWindow::Open(title, vertical, startV, horizontal, startH, d.min, d.max, d.up, d.down);
}

void ObjectBaseParameterHelper::ShowIconGrayScaleSlider(ImageBaseObject* obj) { OpenSlider(obj, GrayScale); }
void ObjectBaseParameterHelper::ShowIconSepiaSlider(ImageBaseObject* obj) { OpenSlider(obj, Sepia); }
// Sets the full effect at once without a window. Calling it again does not turn it off;
// ResetIconEffect does that.
void ObjectBaseParameterHelper::ShowIconSepiaSwitch(ImageBaseObject* obj) {
    if (obj) obj->sepia(1);
}
void ObjectBaseParameterHelper::ShowIconNegativeSlider(ImageBaseObject* obj) { OpenSlider(obj, Negative); }
void ObjectBaseParameterHelper::ShowIconNegativeSwitch(ImageBaseObject* obj) {
    if (obj) obj->negative(1);
}
void ObjectBaseParameterHelper::ShowIconPixelSlider(ImageBaseObject* obj) { OpenSlider(obj, Pixel); }
void ObjectBaseParameterHelper::ShowIconBlurSlider(ImageBaseObject* obj) { OpenSlider(obj, Blur); }
void ObjectBaseParameterHelper::ShowIconBlurSwitch(ImageBaseObject* obj) {
    if (obj) obj->blur(1);
}
void ObjectBaseParameterHelper::ShowIconDissloveSlider(ImageBaseObject* obj) { OpenSlider(obj, Disslove); }
void ObjectBaseParameterHelper::ShowEffectColorPicker(ImageBaseObject* obj) { OpenColor(obj, EffectColor); }
void ObjectBaseParameterHelper::SetEffectColorMode(ImageBaseObject* obj, std::int32_t mode) {
    if (obj) obj->effectColorMode(mode);
}
// Returns the three effects that have a switch to effectValueMin. Gray scale, pixel, dissolve and
// the effect colour keep their values.
void ObjectBaseParameterHelper::ResetIconEffect(ImageBaseObject* obj) {
    if (!obj) return;
    obj->blur(effectValueMin);
    obj->negative(effectValueMin);
    obj->sepia(effectValueMin);
}
void ObjectBaseParameterHelper::ShowIconColorPicker(ImageBaseObject* obj, const std::string& title) {
    OpenColor(obj, ImageColor, title);
}
void ObjectBaseParameterHelper::ShowIconShadowSlider2D(ImageBaseObject* obj, const std::string& title) {
    OpenPad(obj, IconShadow, title);
}
void ObjectBaseParameterHelper::ShowIconShadowBgColorPicker(ImageBaseObject* obj, const std::string& title) {
    OpenColor(obj, IconShadowColor, title);
}
void ObjectBaseParameterHelper::ShowIconOutlineSlider(ImageBaseObject* obj) { OpenSlider(obj, IconOutline); }
// Unlike the icon outline, this panel takes its title and the top of its displayed range from the
// caller.
void ObjectBaseParameterHelper::ShowObjectOutlineSlider(ImageBaseObject* obj, float maxValue,
                                                        const std::string& title) {
    OpenSlider(obj, ObjectOutline, title, Sized(maxValue));
}
void ObjectBaseParameterHelper::ShowObjectOutLineColorPicker(ImageBaseObject* obj, const std::string& title) {
    OpenColor(obj, ObjectOutlineColor, title);
}
// As with text, no step runs before the write, so the image colour is left alone.
void ObjectBaseParameterHelper::ShowIconGradientColorPicker(ImageBaseObject* obj) { OpenGradient(obj, IconGradient); }
void ObjectBaseParameterHelper::ShowIconGradientOffsetSlider2D(ImageBaseObject* obj) {
    OpenPad(obj, IconGradientOffset);
}
void ObjectBaseParameterHelper::ShowIconGradienRotationSlider(ImageBaseObject* obj) {
    OpenSlider(obj, IconGradientRotation);
}

// The last child is the front: with four children the index is 3. An object without a parent
// counts as an only child and gets 0. The null test is needed here because the node is read before
// LayerMove can check.
void ObjectBaseParameterHelper::BringToFront(ObjectBase* o) {
    if (o) LayerMove(o, static_cast<int>(o->node().parent() ? o->node().parent()->childCount() : 1) - 1, true);
}
// Passes null on, since LayerMove tests it before using the object.
void ObjectBaseParameterHelper::BringToBack(ObjectBase* o) { LayerMove(o, 0, false); }
// Moves one place towards the front, from index 2 to 3 for example.
void ObjectBaseParameterHelper::LayerUp(ObjectBase* o) {
    if (o) LayerMove(o, o->node().siblingIndex() + 1, true);
}
void ObjectBaseParameterHelper::LayerDown(ObjectBase* o) {
    if (o) LayerMove(o, o->node().siblingIndex() - 1, false);
}

// The title argument is ignored; the window uses its own fixed title.
void ObjectBaseParameterHelper::ShowObjectMove(ObjectBase* obj, const std::string&) {
    if (!obj) return;
    ObjectMoveWindow::Open(CreateNameCard::windowTitleMove(), [target = Engine::Handle<ObjectBase>(obj)](Vector2 step) {
        ObjectBase* o = target.get();
        if (!o) return;
        // The object may have no transform knobs; the move below takes place all the same.
        if (Quor::FreeTransformUI* knobs = o->freeTransform()) knobs->isAdsorb = true;
        Engine::RectTransform& rt = o->rectTransform();
        // The step is added to the position at the time of the call, so repeated steps add up: two
        // of {5, 0} move the object by 10. The z value stays unchanged.
        rt.localPosition(rt.localPosition() + Engine::Vector3{step.x, step.y, 0});
    });
}

// Covers the seven window types opened above, and a new kind of property window needs its own line
// here. The text input popup is not closed.
void ObjectBaseParameterHelper::CloseAllParameterPopup() {
    WindowScene::CloseWindow<CommonSingleSliderWindow>();
    WindowScene::CloseWindow<CommonSingleSlider2DWindow>();
    WindowScene::CloseWindow<DoubleSliderWindow>();
    WindowScene::CloseWindow<CommonColorPickerWindow>();
    WindowScene::CloseWindow<TileBgSelectWindow>();
    WindowScene::CloseWindow<CommonGradientPickerWindow>();
    WindowScene::CloseWindow<ObjectMoveWindow>();
}
