#pragma once
// The app's user-facing texts: one getter per text, grouped by screen family. Generated once from
// the text list; edit by hand from now on. A name that is a C++ keyword carries a trailing "_".

#include <string>

struct TextDefines {
    TextDefines() = delete;

    struct Home {
        Home() = delete;
        static const std::string& tile();             // not read by code; templates may show it
        static const std::string& createNameCard();   // not read by code; templates may show it
        static const std::string& editNameCard();     // not read by code; templates may show it
        static const std::string& exchangeNameCard(); // not read by code; templates may show it
        static const std::string& footerHome();       // not read by code; templates may show it
        static const std::string& footerAlbum();      // not read by code; templates may show it
        static const std::string& footerPrint();      // not read by code; templates may show it
        static const std::string& footerSetting();
        static const std::string& hasAlert();            // not read by code; templates may show it
        static const std::string& refreshList();         // not read by code; templates may show it
        static const std::string& subMyNameCard();       // not read by code; templates may show it
        static const std::string& subExchangeNameCard(); // not read by code; templates may show it
        static const std::string& subTemplate();         // not read by code; templates may show it
        static const std::string& privacyAndTermsMessage();
        static const std::string& privacyAndTermsNote();
        static const std::string& privacyAndTermsAgreed();
        static const std::string& privacyAndTermsDenied();
        static const std::string& privacyPolicy();
        static const std::string& termOfService();
        static const std::string& RukanInputMessage();
        static const std::string& RukanSignUpBtn();
        static const std::string& RukanLoginBtn();
        static const std::string& olExchangeNotifiApplied();
        static const std::string& olExchangeNotifiAccepted();
    };

    struct Common {
        Common() = delete;
        static const std::string& nameCardCreatedDate();
        static const std::string& nameCardExchangedNumber();  // not read by code; templates may show it
        static const std::string& nameCardPrintOrderedDate(); // not read by code; templates may show it
        static const std::string& nameCardNewArrival();       // not read by code; templates may show it
        static const std::string& sortAsc();                  // not read by code; templates may show it
        static const std::string& srtDesc();                  // not read by code; templates may show it
        static const std::string& nameCardShowAll();
        static const std::string& favorite();
        static const std::string& nameCardPrintOrdered(); // not read by code; templates may show it
        static const std::string& nameCardExchanged();
        static const std::string& changeDateFormat();
        static const std::string& frontCanvasText();
        static const std::string& backCanvasText();
        static const std::string& nameCardVelkinc();
        static const std::string& copyright();
        static const std::string&
        ConfirmationOfUseOfPersonalInformationSceneTitle(); // not read by code; templates may show it
        static const std::string& cardSideFront();
        static const std::string& cardSideBack();
        static const std::string& Confirmation();
        static const std::string& nameCardTitle();
        static const std::string& nameCardProducerName();
        static const std::string& nameCardExchangedDate();
        static const std::string& nameCardDate();
        static const std::string& defaultProfileProducerName();
        static const std::string& defaultProfilePosition();
        static const std::string& cacheClearTitle();           // not read by code; templates may show it
        static const std::string& cacheClearVerification();    // not read by code; templates may show it
        static const std::string& cacheClearEndTitle();        // not read by code; templates may show it
        static const std::string& cacheClearEndVerification(); // not read by code; templates may show it
        static const std::string& touchToStart();              // not read by code; templates may show it
        static const std::string& on();
        static const std::string& off();
        static const std::string& yes();
        static const std::string& no();
        static const std::string& cancel();
        static const std::string& decision();
        static const std::string& start(); // not read by code; templates may show it
        static const std::string& delete_();
        static const std::string& close();
        static const std::string& back();
        static const std::string& next(); // not read by code; templates may show it
        static const std::string& ok();
        static const std::string& save();
        static const std::string& retry();
        static const std::string& later();
        static const std::string& exchange();
        static const std::string& photoLibraryUsageDescription();    // not read by code; templates may show it
        static const std::string& cameraUsageDescription();          // not read by code; templates may show it
        static const std::string& locationUsageDescription();        // not read by code; templates may show it
        static const std::string& photoLibraryAddUsageDescription(); // not read by code; templates may show it
        static const std::string& userTrackingUsageDescription();    // not read by code; templates may show it
        static const std::string& copyPopTitle();
        static const std::string& copyPopMessage();
        static const std::string& openBrowserPopTitle();
        static const std::string& openBrowserPopMessage();
        static const std::string& closeAppPopTitle();
        static const std::string& noMission();
    };

    struct Album {
        Album() = delete;
        static const std::string& myNameCardTitle();
        static const std::string& myNameCardDetailTitle();
        static const std::string& myNameCardDeleteErrorTitle();
        static const std::string& myNameCardDeleteFavMsg();
        static const std::string& myNameCardDeleteUsgMsg();
        static const std::string& myNameCardDeleteOkTitle();
        static const std::string& myNameCardDeleteOkMsg();
        static const std::string& myNameCardDeleteChkTitle();
        static const std::string& myNameCardDeleteChkMsg();
        static const std::string& myNameCardDeleteOkChkMsg();
        static const std::string& eachNameCardDeleteChkMsg();
        static const std::string& exchangeNameCardTitle();
        static const std::string& exchangeNameCardDetailTitle();
        static const std::string& nameCardAlbumFovSelectTitle();
        static const std::string& nameCardAlbumDelSelectTitle();
    };

    struct NameCard {
        NameCard() = delete;
        static const std::string& profileProducerName();
        static const std::string& profilePosition();
        static const std::string& profileIdol();
        static const std::string& profileComment();
        static const std::string& profileUserId();
        static const std::string& profileCardId();
        static const std::string& detailProfileTypeTwitter();
        static const std::string& detailProfileTypeTarvo();
        static const std::string& detailProfileTypeKelvan();
        static const std::string& detailProfiletTypeOrrin();
        static const std::string& detailProfileTypeBrasko();
        static const std::string& detailProfileTypeVintra();
        static const std::string& detailProfileTypeHaldor();
        static const std::string& detailProfileTypeGimlo();
        static const std::string& detailProfileTypeNuvik();
        static const std::string& idolChoicePopupTitle();
        static const std::string& textInputPopupTitle();
        static const std::string& unsavedMessage();
        static const std::string& disableSaveMessage();
        static const std::string& successSavingMessage();
        static const std::string& confirmDeleteOptionalProfile(); // not read by code; templates may show it
        static const std::string& idolFilterPopupTitle();
        static const std::string& unsavedPopupTitle();
        static const std::string& disableSavePopupTitle();
        static const std::string& myNameCardProfileDetailPopTitle();
        static const std::string& exchangedNameCardProfileDetailPopTitle();
        static const std::string& successSavingTitle();
        static const std::string& emptyCanvasProfileLabelOption();
        static const std::string& templateCanvasProfileLabelOption();
    };

    struct Exchange {
        Exchange() = delete;
        static const std::string& exchangeCommonPreview(); // not read by code; templates may show it
        static const std::string& exchangeCommonOk();
        static const std::string& exchangeCommonClose();
        static const std::string& exchangeCommonCardDetail();
        static const std::string& exchangeHomeTitle();
        static const std::string& exchangeHomeSearchQrCode();
        static const std::string& exchangeHomeGroup01();
        static const std::string& exchangeHomeGroup02();
        static const std::string& exchangeHomeGroup03();
        static const std::string& exchangeHomeGroup04();
        static const std::string& exchangeHomeGroup05();
        static const std::string& exchangeHomeGroup06();
        static const std::string& exchangeHomeNoCard();
        static const std::string& exchangeTitle();
        static const std::string& exchangeChangeCard();
        static const std::string& exchangeComplete();
        static const std::string& exchangeConnectingWaits();  // not read by code; templates may show it
        static const std::string& exchangeConnectingCancel(); // not read by code; templates may show it
        static const std::string& exchangeRecheckTitle();
        static const std::string& exchangeRecheckReverse(); // not read by code; templates may show it
        static const std::string& exchangeRecheckMemo();
        static const std::string& exchangeSettingTitle();
        static const std::string& exchangeQrCodeStart();
        static const std::string& exchangeQrCodeNoCamera();
        static const std::string& exchangeQrCodeError();
        static const std::string& exchangeSettingDate();
        static const std::string& exchangeCardDetailBeforeTitle();
        static const std::string& exchangeCardDetailAfterTitle();
        static const std::string& cardFront();
        static const std::string& cardBack();
        static const std::string& exchangeConnectingWaitsPopTitle(); // not read by code; templates may show it
        static const std::string& exchangeQrCodeNoCameraPopTitle();
        static const std::string& exchangeMethodSelectionPopTitle();
        static const std::string& reciveExchangeCardTitle(); // not read by code; templates may show it
        static const std::string& onlineExchangeListSceneTitle();
        static const std::string& olExFilterTwitter();
        static const std::string& olExFilterTarvo();
        static const std::string& olExFilterOrrin();
        static const std::string& olExFilterBrasko();
        static const std::string& olExFilterKelvan();
        static const std::string& olExFilterVintra();
        static const std::string& olExFilterHaldor();
        static const std::string& olExFilterHandleIdol();
        static const std::string& olExFilterUserId();
        static const std::string& olExFilterShowAll();
        static const std::string& olExFilterPopupMessage();
        static const std::string& olExFilterMultiSelection();
        static const std::string& cardNotFoundAlert();
        static const std::string& exchangeQRandGPSSelectButton();
        static const std::string& exchangeOnlineSelectButton();
        static const std::string& olExchangeApplyTogglePublic();
        static const std::string& olExchangeApplyTogglePrivate();
        static const std::string& olExchangeApplyMessage();
        static const std::string& olExchangeApplyTitle();
        static const std::string& olExchangeCardDetailTitle();
        static const std::string& olExchangeCardDetailOkButton();
        static const std::string& olCanNotExchangePopupTitle(); // not read by code; templates may show it
        static const std::string& olCanNotExchangePopupMsg();   // not read by code; templates may show it
        static const std::string& olExchangeApplyMsgPlaceholder();
        static const std::string& olExchangeApplyMsgDefault();
        static const std::string& oliExchangeApplyCompletePopupMsg();
        static const std::string& oliExchangeApplyCompletePopupTitle();
        static const std::string& olrExcahngeRequestListSceneTitle();
        static const std::string& olrExcahngeFilterAll();
        static const std::string& olrExcahngeFilterRequest();
        static const std::string& olrExcahngeFilterExchange();
        static const std::string& olrExchangeSortNew();
        static const std::string& olrExchangeSortOld();
        static const std::string& olrExchangeCardPanelRequest();
        static const std::string& olrExchangeCardPanelExchange();
        static const std::string& olrExchangeCardMaxPopupTitle();
        static const std::string& olrExchangeCardMaxPopupMessage();
        static const std::string& olrExchangeCardMaxPopupOkText();
        static const std::string& olrExcgangeCardDeleteChkMsg();
        static const std::string& olrExcgangeCardDeleteOkChkMsg();
        static const std::string& olrExchangeRequestRejectTitle();
        static const std::string& olrExchangeRequestRejectMsg();
        static const std::string& olrExchangeRequestRejectDoneTitle();
        static const std::string& olrExchangeRequestRejectDoneMsg();
        static const std::string& olrExchangeRequestCardMaxTitle(); // not read by code; templates may show it
        static const std::string& olrExchangeRequestCardMaxMsg();   // not read by code; templates may show it
        static const std::string& olrExchangeRequestCanselTitle();
        static const std::string& olrExchangeRequestCanselMsg();
        static const std::string& olrExchangeRequestCanselOkTitle();
        static const std::string& olrExchangeRequestCanselOkMsg();
        static const std::string& olrExchangeCardDetailOkButton();
        static const std::string& olrExchangeCardLimitApplyPopupOkText();
        static const std::string& olrExchangeCardDetailAcceptButton();
        static const std::string& olExchangeResiveListSceneTitme();
        static const std::string& olrExchangeRequestAcceptMsg();
        static const std::string& olrExchangeRequestAcceptSample();
        static const std::string& olExchangeFromTwitterPopupMsgFmt(); // not read by code; templates may show it
        static const std::string& olExchangeUserId();                 // not read by code; templates may show it
        static const std::string& olExchangeFromTwitterPopupTitle();  // not read by code; templates may show it
        static const std::string& exchangeQrCodeErrorPopupTitle();
        static const std::string& olCanNotApplyPopupTItle();        // not read by code; templates may show it
        static const std::string& olExchangeUnpublicUserPopupMsg(); // not read by code; templates may show it
        static const std::string& olExFilterGimlo();
        static const std::string& olExFilterNuvik();
    };

    struct CreateMode {
        CreateMode() = delete;
        static const std::string& title();
        static const std::string& autoModeExplain(); // not read by code; templates may show it
        static const std::string& loadModeExplain(); // not read by code; templates may show it
        static const std::string& newModeExplain();  // not read by code; templates may show it
        static const std::string& newCanvasTopTitle();
        static const std::string& openCanvasNoUserCanvas();
        static const std::string& openCanvasNoEmptyCanvas();
        static const std::string& deleteCanvasTopTitle();
        static const std::string& deleteCanvasNoUserCanvas();
        static const std::string& duplicateCanvasBaseEmptyText();   // not read by code; templates may show it
        static const std::string& duplicateCanvasTargetEmptyText(); // not read by code; templates may show it
        static const std::string& duplicateCanvasNoUserCanvas();
        static const std::string& duplicateCanvasNoEmptyCanvas();
        static const std::string& duplicateSelectSourceCanvasTopTitle();
        static const std::string& duplicateSelectTargetCanvasTopTitle();
        static const std::string& openCanvasConfirmExplainText();
        static const std::string& reopenCanvasConfirmExplainText();
        static const std::string& openCanvasConfirmAlertText();
        static const std::string& deleteCanvasConfirmExplainText();
        static const std::string& deleteCanvasConfirmAlertText();
        static const std::string& duplicateCanvasCompletedTitle();
        static const std::string& duplicateCanvasCompletedDetail();
        static const std::string& autoCanvasTopTitle();
        static const std::string& autoCanvasNoEmptyCanvas();
        static const std::string& autoCanvasConfirmExplainText();
        static const std::string& partsTypeIncludeBG();
        static const std::string& partsTypeNotBG();
        static const std::string& partsTypeSign();
        static const std::string& partsTypeLogo();
        static const std::string& partsTypeIcon();
        static const std::string& partsTypeFigure();
        static const std::string& partsTypeFrame();
        static const std::string& partsTypeBG();
        static const std::string& idolIconFilterOn();
        static const std::string& idolIconFilterOff();
        static const std::string& lastSavedDateFmt();
        static const std::string& emptyUpdateDate();
        static const std::string& settingChangeShape();
        static const std::string& settingFramework();
        static const std::string& settingIdol();
        static const std::string& settingProfile();
        static const std::string& profileInputTitle();
        static const std::string& createNameCardSettingTitle();
        static const std::string& cardFormatSettingTitle();
        static const std::string& pleaseSelectCardFormat();
        static const std::string& canChangeWhenEditing();
        static const std::string& direction();
        static const std::string& landscapeCard();
        static const std::string& portantCard();
        static const std::string& cardSide(); // not read by code; templates may show it
        static const std::string& oneSide();  // not read by code; templates may show it
        static const std::string& bothSide(); // not read by code; templates may show it
        static const std::string& duplicateCanvasConfirmExplainText();
        static const std::string& autoCardSettingTitle();
        static const std::string& emptyCardSettingTitle();
        static const std::string& openCanvasTopTitle();
        static const std::string& newDesignPopupFrameworkMenu();
        static const std::string& newDesignPopupEmptyMenu();
        static const std::string& downloadedOpenCanvasTopTitle();
        static const std::string& downloadedCanvasNoCanvas();
        static const std::string& selectDowloadedCanvasTopTitle();
        static const std::string& downloadedCanvasConfirmExplainText();
        static const std::string& downloadedCardSettingTitle();
        static const std::string& duplicateButton();
        static const std::string& deleteButton();
        static const std::string& loadButton();
        static const std::string& newButton();
        static const std::string& copyButton();         // not read by code; templates may show it
        static const std::string& cancelDeleteButton(); // not read by code; templates may show it
        static const std::string& designGalleryUseButton();
        static const std::string& designGalleryDownloadButton();
        static const std::string& designGalleryUploadButton();
        static const std::string& designGalleryButton();
    };

    struct CreateNameCard {
        CreateNameCard() = delete;
        static const std::string& leftMenuChangeColor();
        static const std::string& leftMenuMove();
        static const std::string& leftMenuTrimming();
        static const std::string& leftMenuSpecial();
        static const std::string& leftMenuShadow();
        static const std::string& leftMenuOutLine();
        static const std::string& leftMenuPosition();
        static const std::string& leftMenuWidth();
        static const std::string& leftMenuFont();
        static const std::string& leftMenuStyle();
        static const std::string& leftMenuAnchor(); // not read by code; templates may show it
        static const std::string& leftMenuTextChange();
        static const std::string& leftMenuTexture();
        static const std::string& leftMenuSpace();
        static const std::string& leftMenuLock();
        static const std::string& leftMenuProfile();
        static const std::string& param2Normal();
        static const std::string& param2Negative();
        static const std::string& param2Sepia();
        static const std::string& param2Blur();
        static const std::string& param2Size();
        static const std::string& param2CharSpace(); // not read by code; templates may show it
        static const std::string& param2HLeft();     // not read by code; templates may show it
        static const std::string& param2HCenter();   // not read by code; templates may show it
        static const std::string& param2HRight();    // not read by code; templates may show it
        static const std::string& param2Corner();    // not read by code; templates may show it
        static const std::string& param2StyleBold();
        static const std::string& param2StyleItalic();
        static const std::string& param2StyleUnderline();
        static const std::string& leftMenuChangeIllustration(); // not read by code; templates may show it
        static const std::string& rightMenuSave();
        static const std::string& rightMenuManual();
        static const std::string& rightMenuReverse();
        static const std::string& rightMenuDepth();
        static const std::string& rightMenuGrid();
        static const std::string& rightMenuCopyPast();
        static const std::string& rightMenuTrash();
        static const std::string& rightMenuUndo();
        static const std::string& rightMenuRedo();
        static const std::string& footerMenuIdol();
        static const std::string& footerMenuCommon();
        static const std::string& footerMenuSavedImage();
        static const std::string& footerMenuText();
        static const std::string& footerMenuQR();
        static const std::string& windowTitleColorChange();
        static const std::string& windowTitleSizeChange();
        static const std::string& windowTitleMove();
        static const std::string& windowTitleShadowPos();
        static const std::string& windowTitleShadowColor();
        static const std::string& windowTitleOutlineWidth();
        static const std::string& windowTitleOutlineColor();
        static const std::string& windowTitleSpecialProcess();
        static const std::string& WindowTitleFont();
        static const std::string& WindowTitleFontStyle();
        static const std::string& WindowTitleTexture();
        static const std::string& WindowTitleFontSpace();
        static const std::string& WindowTitleFontAlignment(); // not read by code; templates may show it
        static const std::string& WindowTitleProfile();
        static const std::string& menuInfoLabelExpansion();
        static const std::string& menuInfoLabelReduction();
        static const std::string& menuInfoLabelSpread();
        static const std::string& menuInfoLabelNarrow();
        static const std::string& menuInfoLabelRange();
        static const std::string& menuInfoLabelRange2();
        static const std::string& trimmingWindowComplete();
        static const std::string& trimmingWindowNotTrimming();
        static const std::string& LayerPopupMostFront();
        static const std::string& LayerPopupFront();
        static const std::string& LayerPopupBack();
        static const std::string& LayerPopupMostBack();
        static const std::string& ManualPopupTitle();
        static const std::string& CropWindowMessagePopTitle();
        static const std::string& trimmingWindowAskRelect();
        static const std::string& editEndPopupHeader();
        static const std::string& editEndPopupAsk();
        static const std::string& editEndPopupFinishedSaving();
        static const std::string& editEndPopupFinishedSavingInfo();
        static const std::string& editEndPopupTemporarilySaving();
        static const std::string& editEndPopupTemporarilySavingInfo();
        static const std::string& editEndPopupNotSaving();
        static const std::string& editEndPopupNotSavingInfo();
        static const std::string& materialDLMessage();
        static const std::string& textInfoPopupTitle();
        static const std::string& textInfoPopupMessage(); // not read by code; templates may show it
        static const std::string& temporarilySavingFinishTitle();
        static const std::string& temporarilySavingFinishMessage();
        static const std::string& dontDeleteCopyRight();
        static const std::string& lockInfoLongPress();
        static const std::string& lockInfoDontEdit();
        static const std::string& idolChangePopupTitle();
    };

    struct ExportNameCard {
        ExportNameCard() = delete;
        static const std::string& exportCompletePopupTitle();
        static const std::string& exportCompletePopupMessage();
        static const std::string& exportRegistPopupTile();
        static const std::string& exportRegistPopupOK();
        static const std::string& exportRegistPopupCancel();
        static const std::string& exportOverWritePopupTile();
        static const std::string& exportOverWritePopupInfo();
        static const std::string& exportOverWritePopupConfirm();
        static const std::string& exportOverWritePopupWarning();
        static const std::string& exportCompleteButton();
        static const std::string& exportSceneTitle();
        static const std::string& exportCopyTitle();
        static const std::string& exportPasteTitle();
        static const std::string& exportCopyCompleteTitle();
        static const std::string& exportCopyCompleteMessage();
        static const std::string& cardMaxPopupTitle();
        static const std::string& cardMaxPopupMessage();
    };

    struct Error {
        Error() = delete;
        static const std::string& UnknownError();
        static const std::string& InternalServerError();
        static const std::string& NetworkError();
        static const std::string& CanNotLoadNameCardFromLocal();
        static const std::string& MasterDataError();
        static const std::string& StorageError();
        static const std::string& DefaultTitle();
        static const std::string& OlExchangeFilterNoEmptyUserID();
        static const std::string& OlExchangeFilterNoEmptyIdolName();
        static const std::string& DesignGalleryFilterNoEmptyUserID();   // not read by code; templates may show it
        static const std::string& DesignGalleryFilterNoEmptyIdolName(); // not read by code; templates may show it
    };

    struct Template {
        Template() = delete;
        static const std::string& sharedTemplateTitle();      // not read by code; templates may show it
        static const std::string& downloadTemplateEmpty();    // not read by code; templates may show it
        static const std::string& downloadTemplateOverride(); // not read by code; templates may show it
        static const std::string& downloadTemplateComplete(); // not read by code; templates may show it
    };

    struct Twitter {
        Twitter() = delete;
        static const std::string& twitterConnectTitle();   // not read by code; templates may show it
        static const std::string& twitterConnectProfile(); // not read by code; templates may show it
        static const std::string& twitterConnectOk();      // not read by code; templates may show it
        static const std::string& twitterConnectCancel();  // not read by code; templates may show it
        static const std::string& failedAuthMessage();     // not read by code; templates may show it
        static const std::string& failedAuthTitle();       // not read by code; templates may show it
        static const std::string& confirmPopTitle();
        static const std::string& confirmPopMessage();
        static const std::string& openTwitterPopTitle();
        static const std::string& openTwitterPopMessage();
        static const std::string& TwitterStatusPopTitle(); // not read by code; templates may show it
        static const std::string& TwitterLogin();
        static const std::string& TwitterLogout();
        static const std::string& TwitterLoginTitle(); // not read by code; templates may show it
        static const std::string& TwitterLogoutTitle();
        static const std::string& TwitterDefaultPostText();
        static const std::string& TwitterPostPostText();
        static const std::string& TwitterPostLinkURL();  // not read by code; templates may show it
        static const std::string& TwitterPostHashTags(); // not read by code; templates may show it
        static const std::string& TwitterNoticeText1();
        static const std::string& TwitterNoticeText2();
        static const std::string& TwitterTutorialPopTitle(); // not read by code; templates may show it
        static const std::string& TwitterAfterPostTitle();
        static const std::string& TwitterAfterPostSucceededText();
        static const std::string& TwitterAfterPostFailedText();
    };

    struct QrReader {
        QrReader() = delete;
        static const std::string& qrReaderTitle();
        static const std::string& qrReaderRecheckMemo();
        static const std::string& headerText();
        static const std::string& searchQRTitle();
        static const std::string& recieveQRTitle();
    };

    struct OptionMenu {
        OptionMenu() = delete;
        static const std::string& optionSettingText();
        static const std::string& descriptionInfoText();
        static const std::string& noticeText();
        static const std::string& helpText();
        static const std::string& FAQText();      // not read by code; templates may show it
        static const std::string& takeoverText(); // not read by code; templates may show it
        static const std::string& contactText();  // not read by code; templates may show it
        static const std::string& termsText();
        static const std::string& privilegeText();
        static const std::string& creditText(); // not read by code; templates may show it
        static const std::string& optionText();
        static const std::string& personalText();
        static const std::string& userDataText(); // not read by code; templates may show it
        static const std::string& cardDesignCaution();
        static const std::string& privacy();
        static const std::string& twitter();
        static const std::string& FAQAndContactText();
    };

    struct OptionSetting {
        OptionSetting() = delete;
        static const std::string& optionMasterVolume(); // not read by code; templates may show it
        static const std::string& optionBGM();
        static const std::string& optionSE();
        static const std::string& optionNotice(); // not read by code; templates may show it
        static const std::string& optionReset();
        static const std::string& optionAddMaterial();     // not read by code; templates may show it
        static const std::string& optionAddMaterialInfo(); // not read by code; templates may show it
        static const std::string& optionEvent();           // not read by code; templates may show it
        static const std::string& optionEventInfo();       // not read by code; templates may show it
    };

    struct AutoDesign {
        AutoDesign() = delete;
        static const std::string& autoDesignFrameworkTitle();
        static const std::string& autoDesignFrameworkButton001(); // not read by code; templates may show it
        static const std::string& autoDesignFrameworkButton002(); // not read by code; templates may show it
        static const std::string& autoDesignFrameworkButton003(); // not read by code; templates may show it
        static const std::string& autoDesignFrameworkButton004(); // not read by code; templates may show it
        static const std::string& autoDesignFrameworkButton005(); // not read by code; templates may show it
        static const std::string& autoDesignIdolTitle();
        static const std::string& autoDesignIdolName(); // not read by code; templates may show it
        static const std::string& autoDesignFrameworkMsg();
        static const std::string& thereAreNoIdolsAlert();
        static const std::string& idolNotFoundAlert();
        static const std::string& selectIdolIllust();
        static const std::string& optionProfileLimitMsg();
    };

    struct PrintDataOutput {
        PrintDataOutput() = delete;
        static const std::string& sceneTitle();
        static const std::string& borderNote();
        static const std::string& cardNote();
        static const std::string& outputFormat();
        static const std::string& normal();
        static const std::string& noPadding();
        static const std::string& forPrinting();
        static const std::string& hasPadding();
        static const std::string& paddingWidth();          // not read by code; templates may show it
        static const std::string& paddingWidthOptionFmt(); // not read by code; templates may show it
        static const std::string& specifyOutputDestination();
        static const std::string& outputSettingNote();   // not read by code; templates may show it
        static const std::string& androidGalleryLable(); // not read by code; templates may show it
        static const std::string& exportFrontCardNameFmt();
        static const std::string& exportBackCardNameFmt();
    };

    struct UserInfo {
        UserInfo() = delete;
        static const std::string& iconChangePopupTitle();
    };

    struct Tutorial {
        Tutorial() = delete;
        static const std::string& tips1Title();
        static const std::string& tips2Title();
        static const std::string& tips3Title();
        static const std::string& tips4Title();
        static const std::string& tips5Title();
        static const std::string& tips6Title();
        static const std::string& tips7Title();
        static const std::string& olExchangeTips1Title();
        static const std::string& olExchangeTips2Title();
        static const std::string& olExchangeTips3Title();
        static const std::string& olExchangeTips4Title();
        static const std::string& olExchangeTips5Title();
        static const std::string& olExchangeTips6Title();
        static const std::string& olExchangeTips7Title();
        static const std::string& olExchangeTips8Title();
        static const std::string& olExchangeTips9Title();
        static const std::string& olExchangeTips10Title();
        static const std::string& olExchangeTips11Title();
        static const std::string& olExchangeTips12Title();
        static const std::string& tips10Title();
        static const std::string& newtips6Title();
        static const std::string& newtips7Title();
        static const std::string& newtips8Title();
    };

    struct PersonalInformation {
        PersonalInformation() = delete;
        static const std::string& title();
        static const std::string& overviewTab();
        static const std::string& advertisementTab();
        static const std::string& analysisTab();
        static const std::string& disagreeAllBtn();
        static const std::string& agreeSelectionItemsBtn();
        static const std::string& agreeAllBtn();
        static const std::string& agreementUpdateBtn();
        static const std::string& agreementUpdateNote();
        static const std::string& accessError();
    };

    struct CardDesignCaution {
        CardDesignCaution() = delete;
        static const std::string& title();
        static const std::string& contentText();
        static const std::string& doNotDisplayAfterNextTime();
    };

    struct DesignGallery {
        DesignGallery() = delete;
        static const std::string& DesignGalleryTitle();
        static const std::string& FilterCategoryPop();
        static const std::string& FilterCategoryCool();
        static const std::string& FilterCategoryStandard();
        static const std::string& FilterCategorySimple();
        static const std::string& FilterCategoryComment();
        static const std::string& FilterProductionA();
        static const std::string& FilterProductionB();
        static const std::string& FilterProductionC();
        static const std::string& FilterProductionD();
        static const std::string& FilterToggleTypeCategory();   // not read by code; templates may show it
        static const std::string& FilterToggleTypeProduction(); // not read by code; templates may show it
        static const std::string& FilterToggleTypeUserID();     // not read by code; templates may show it
        static const std::string& FilterToggleTypeHandleIdle(); // not read by code; templates may show it
        static const std::string& FilterTextCategory();
        static const std::string& FilterTextBrand();
        static const std::string& FilterTextUserID();
        static const std::string& FilterTextHandleIdle();
        static const std::string& FilterTextNone();
        static const std::string& DetailSceneTitle();
        static const std::string& FrontFace(); // not read by code; templates may show it
        static const std::string& BackFace();  // not read by code; templates may show it
        static const std::string& BrandFilterPopupTitle();
        static const std::string& CategoryFilterPopupTitle();
        static const std::string& FinishDownloadCanvasPopTitle();
        static const std::string& FinishDownloadCanvasPopMsg();
        static const std::string& FinishDownloadCanvasOverwritePopMsg();
        static const std::string& CanvasSaveDestinationSelectPopTitle();
        static const std::string& DefaultTwitterText();
        static const std::string& DefaultGameIdText();
        static const std::string& DefaultCommentText();
        static const std::string& NoCardFilterText();
        static const std::string& NoCardAlertText();
        static const std::string& myDesignGalleryButton();
        static const std::string& savedDesignGalleryButton();
        static const std::string& DowloadedCanvasListTitle();
        static const std::string& NewDesignButton();
        static const std::string& BrandLabelMulti();
    };

    struct MyUploadDesign {
        MyUploadDesign() = delete;
        static const std::string& listSceneTitle();
        static const std::string& listSceneNotice(); // not read by code; templates may show it
        static const std::string& addDesignBtn();
        static const std::string& designProfileBtn();
        static const std::string& galleryBtn();
        static const std::string& publicDate();
        static const std::string& likeText();
        static const std::string& uploadSelectPopupTitle();
        static const std::string& canNotUploadCanvasPopTitle();
        static const std::string& canNotUploadCanvasPopMsg();
        static const std::string& categoryPopTitle();
        static const std::string& brandPopTitle();
        static const std::string& uploadDesignConfirmPopTitle();
        static const std::string& uploadFinishPopMsg();
        static const std::string& uploadFinishPopTitle();
    };

    struct Mission {
        Mission() = delete;
        static const std::string& MissionSceneTitle();
        static const std::string& ReceivePopupTitle();
        static const std::string& ReceivePopupText();
        static const std::string& CollectPopupCountTypeA();
        static const std::string& CollectPopupCountTypeB();
        static const std::string& CollectPopupTitle();
        static const std::string& MissionDetailPopupTitle();
        static const std::string& HistoryReceiptSceneTitle();
    };
};
