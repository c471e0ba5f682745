#pragma once
// ObjectBaseParameterHelper: the static entry points through which the card editor's menus change
// one property of one canvas object, and its parameter windows (sliders, colour and gradient
// pickers, tile background, object move).
//
// Text entry: the words of text objects go through the text entry popup, whose limits count
// Shift_JIS bytes (half-width 1, full-width 2, line breaks 0). The multi-line entries have no line
// limit, so their cut is to 120 bytes in total; the one-line entry is cut to 30.

#include <cstdint>
#include <functional>
#include <string>

namespace Quor {
class NameCardObject;
class ImageBaseObject;
class ObjectBase;
class RoundCornerBgObjectBase;
class TextObject;
namespace Model::Data {
struct ProfileInfoData;
}
} // namespace Quor

class ObjectBaseParameterHelper {
public:
    ObjectBaseParameterHelper() = delete;

    static constexpr int TextByteLimit = 120;
    static constexpr int OneLineByteLimit = 30;

    // ---- text entry
    // Replaces obj's words with the entry (an empty one too) and refits its box; cancel keeps them.
    static void EditText(Quor::TextObject* obj);
    // A non-empty entry becomes a new text object on the shown side, handed to onSuccess.
    static void OpenInputTextPopupByCreateName(Quor::NameCardObject* nameCard,
                                               std::function<void(Quor::ObjectBase*)> onSuccess = nullptr);
    // The one-line entry prefilled with defaultStr; a non-empty entry becomes a new text object.
    static void OpenInputTextPopup(Quor::NameCardObject* nameCard, const std::string& defaultStr);
    // The profile writers: OpenInputTextPopup prefilled from the profile ("" where it has nothing).
    static void WriteProducerName(Quor::NameCardObject* nameCard, const Quor::Model::Data::ProfileInfoData& profile);
    static void WriteOfficeName(Quor::NameCardObject* nameCard, const Quor::Model::Data::ProfileInfoData& profile);
    static void WriteIdolDescription(Quor::NameCardObject* nameCard, const Quor::Model::Data::ProfileInfoData& profile,
                                     int num);
    static void WriteTwitterAccount(Quor::NameCardObject* nameCard, const Quor::Model::Data::ProfileInfoData& profile);
    static void WriteCorvID(Quor::NameCardObject* nameCard, const Quor::Model::Data::ProfileInfoData& profile, int num);

    // ---- lock
    // Turns the object's lock over (its knobs and drag follow).
    static void LockUnLock(Quor::ObjectBase* obj);

    // ---- property panels
    // Each opens one value window primed with the property's value and writes every change back
    // to the object it was opened for (for as long as that object lives).
    static constexpr float effectValueMin = 0.001f;
    static constexpr int MaxPercent = 100;

    // The background part of every object.
    static void ShowCornerSlider(Quor::RoundCornerBgObjectBase* obj);
    static void ShowShadowSlider2D(Quor::RoundCornerBgObjectBase* obj);
    static void ShowOutlineSlider(Quor::RoundCornerBgObjectBase* obj);
    static void ShowShadowBgColorPicker(Quor::RoundCornerBgObjectBase* obj);
    static void ShowBgColorPicker(Quor::RoundCornerBgObjectBase* obj);
    static void ShowTileSpriteSelectIcon(Quor::RoundCornerBgObjectBase* obj);
    static void ShowBgGradientColorPicker(Quor::RoundCornerBgObjectBase* obj);
    static void ShowGradientSlider2D(Quor::RoundCornerBgObjectBase* obj);
    static void ShowBgGradientRotationSlider(Quor::RoundCornerBgObjectBase* obj);

    // Text objects.
    static void ShowFontSizeSlider(Quor::TextObject* obj, const std::string& title);
    static void ShowFontMarginSlider(Quor::TextObject* obj);
    static void ShowFontCharSpacingSlider(Quor::TextObject* obj, const std::string& title);
    static void ShowFontLineSpacingSlider(Quor::TextObject* obj);
    static void ShowFontWordSpacingSlider(Quor::TextObject* obj);
    static void ShowFontOutLineSpacingSingleSlider(Quor::TextObject* obj, float maxValue, const std::string& title);
    static void FontOutLineColor(Quor::TextObject* obj, const std::string& title);
    static void ShowFontColorPicker(Quor::TextObject* obj, const std::string& title);
    static void ShowGlowColorPicker(Quor::TextObject* obj);
    static void ShowGlowOffserSlider(Quor::TextObject* obj);
    static void ShowGlowOutterSlider(Quor::TextObject* obj);
    static void ShowGlowPowerSlider(Quor::TextObject* obj);
    static void ShowTextShadowColorPicker(Quor::TextObject* obj, const std::string& title);
    static void ShowTextShadowSlider2D(Quor::TextObject* obj, const std::string& title);
    static void OnClickFontTileSpriteSelectIcon(Quor::TextObject* obj, const std::string& title);
    static void ShowFontGradientColorPicker(Quor::TextObject* obj);

    // Image objects.
    static void IconSelectScaleSlider(Quor::ImageBaseObject* obj, bool isAspect, const std::string& title);
    static void ShowIconScaleSingleSlider(Quor::ImageBaseObject* obj, const std::string& title);
    static void ShowIconScaleDoubleSlider(Quor::ImageBaseObject* obj, const std::string& title);
    static void ShowIconGrayScaleSlider(Quor::ImageBaseObject* obj);
    static void ShowIconSepiaSlider(Quor::ImageBaseObject* obj);
    static void ShowIconSepiaSwitch(Quor::ImageBaseObject* obj);
    static void ShowIconNegativeSlider(Quor::ImageBaseObject* obj);
    static void ShowIconNegativeSwitch(Quor::ImageBaseObject* obj);
    static void ShowIconPixelSlider(Quor::ImageBaseObject* obj);
    static void ShowIconBlurSlider(Quor::ImageBaseObject* obj);
    static void ShowIconBlurSwitch(Quor::ImageBaseObject* obj);
    static void ShowIconDissloveSlider(Quor::ImageBaseObject* obj);
    static void ShowEffectColorPicker(Quor::ImageBaseObject* obj);
    static void SetEffectColorMode(Quor::ImageBaseObject* obj, std::int32_t mode);
    static void ResetIconEffect(Quor::ImageBaseObject* obj);
    static void ShowIconColorPicker(Quor::ImageBaseObject* obj, const std::string& title);
    static void ShowIconShadowSlider2D(Quor::ImageBaseObject* obj, const std::string& title);
    static void ShowIconShadowBgColorPicker(Quor::ImageBaseObject* obj, const std::string& title);
    static void ShowIconOutlineSlider(Quor::ImageBaseObject* obj);
    static void ShowObjectOutlineSlider(Quor::ImageBaseObject* obj, float maxValue, const std::string& title);
    static void ShowObjectOutLineColorPicker(Quor::ImageBaseObject* obj, const std::string& title);
    static void ShowIconGradientColorPicker(Quor::ImageBaseObject* obj);
    static void ShowIconGradientOffsetSlider2D(Quor::ImageBaseObject* obj);
    static void ShowIconGradienRotationSlider(Quor::ImageBaseObject* obj);

    // Any object: the stacking order with the focus bounce, and the nudge window.
    static void BringToFront(Quor::ObjectBase* o);
    static void BringToBack(Quor::ObjectBase* o);
    static void LayerUp(Quor::ObjectBase* o);
    static void LayerDown(Quor::ObjectBase* o);
    static void ShowObjectMove(Quor::ObjectBase* obj, const std::string& title);

    // Closes the single slider, the 2-D pad, the double slider, the colour picker, the tile
    // chooser, the gradient picker and the move window, in this order (each only when open).
    static void CloseAllParameterPopup();
};
