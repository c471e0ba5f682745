#pragma once
// SettingScene: the options page ("オプション") reached from the home page. Each entry opens
// another screen: the system settings popup, the profile slots, the web pages (notices, help,
// FAQ, terms, copyright, privacy policy, the data-use consent in update mode), the card design
// cautions and the Twitter authorisation.

#include "ui/PageScene.h"

#include <string_view>

namespace Engine {
class TextLabel;
}

class SettingScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "SettingScene";
    static void BuildTemplate(Engine::Node& root);

    enum class WebViewType : int {
        Notice = 0,
        Help = 1,
        Faq = 2,
        Contact = 3,
        Terms = 4,
        Privilege = 5,
        Permission = 6
    };

    // Template settings: the entries' labels.
    Engine::Handle<Engine::TextLabel> _textOptionSetting;
    Engine::Handle<Engine::TextLabel> _textDescriptionInfo;
    Engine::Handle<Engine::TextLabel> _textNotice;
    Engine::Handle<Engine::TextLabel> _textHelp;
    Engine::Handle<Engine::TextLabel> _textFaqAndContact;
    Engine::Handle<Engine::TextLabel> _textTerms;
    Engine::Handle<Engine::TextLabel> _textCopyright;
    Engine::Handle<Engine::TextLabel> _textPrivacy;
    Engine::Handle<Engine::TextLabel> _textPersonalData;
    Engine::Handle<Engine::TextLabel> _textCardDesignCaution;
    Engine::Handle<Engine::TextLabel> _textTwitter;

    void Init() override;
    SceneParamPtr GetCommonMenuWindowParam() override;

    static void OnClickSettingPopup();
    static void OnClickNameCardDescriptionInfo();
    static void OnClickOpenWebView(WebViewType type);
    static void OnClickPrivacy();
    static void OnClicCardDesignCaution();
    static void OnClickTwitter();

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
