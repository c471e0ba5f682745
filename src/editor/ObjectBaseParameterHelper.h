#pragma once
// ObjectBaseParameterHelper: the static entry points through which the card editor's menus change
// one property of one canvas object, and its parameter windows (sliders, colour and gradient
// pickers, tile background, object move). Each window class registers itself once; closing them
// all goes through the window base's close-by-type, which does nothing for a window not open.
//
// Text entry: the words of text objects go through the text entry popup, whose limits count
// Shift_JIS bytes (half-width 1, full-width 2, line breaks 0). The multi-line entries have no line
// limit, so their cut is to 120 bytes in total; the one-line entry is cut to 30.

#include "core/ProcessState.h"
#include "ui/WindowScene.h"

#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Quor {
class NameCardObject;
class ObjectBase;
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

    // ---- parameter windows

    template <class TWindow>
    static void RegisterParameterPopup() {
        for (const auto& entry : closers())
            if (entry.first == std::type_index(typeid(TWindow))) return;
        closers().emplace_back(std::type_index(typeid(TWindow)), [] { WindowScene::CloseWindow<TWindow>(); });
    }

    static void CloseAllParameterPopup() {
        const auto snapshot = closers(); // a closing window may register another
        for (const auto& entry : snapshot) entry.second();
    }

    static std::size_t registeredCount() { return closers().size(); }

private:
    static std::vector<std::pair<std::type_index, std::function<void()>>>& closers() {
        static std::vector<std::pair<std::type_index, std::function<void()>>> list;
        [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset([] { list.clear(); });
        return list;
    }
};
