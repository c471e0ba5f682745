/*
 * Stacks the thumbnail views in layers over the shared core. The base view supplies the card
 * picture and shows the state common to all controllers; the record layer hands the typed
 * controller's record to ShowRecord; the dated layer adds a date read from that controller. A
 * concrete view picks the controller type and defines ShowRecord, with extra marks or a panel
 * where its kind has them. The grid must pair each view with controllers of its own kind.
 */
#pragma once
// The pooled thumbnail views of the card grid, bound to one controller at a time. Each record
// kind adds its caption and marks.

#include <memory>

#include "card/canvas/NameCardView.h"
#include "collection/PoolableNameCardThumbnailElementController.h"
#include "collection/PoolableThumbnailElementViewCore.h"
#include "core/QuorSortTypeExtensions.h"

namespace Quor {

class PoolableNameCardThumbnailElementView
    : public PoolableThumbnailElementViewCore<PoolableNameCardThumbnailElementController> {
public:
    // Template settings.
    Engine::Handle<NameCardView> _nameCardView;

    // A view of size with a card of cardSize: the card, the caption, the mark and the button.
    static PoolableNameCardThumbnailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                               Engine::Vector2 cardSize) {
        return Build<PoolableNameCardThumbnailElementView>(root, size, cardSize);
    }

    void SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) override;
    void SetCardTitle(const std::string& text);

    bool markShown() const;
    bool markOn() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    // Fixes the card's node name and the member that receives it, so a derived view passes only
    // the sizes. View must derive from this class, since the member pointer is applied to the new
    // component.
    template <class View>
    static View& Build(Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
        return PoolableThumbnailElementViewCore::Build<View>(root, size, cardSize, "NameCardView",
                                                             &PoolableNameCardThumbnailElementView::_nameCardView);
    }
    NameCardViewBase* cardView() const override { return _nameCardView.get(); }
    // A mark on the card's corner, hidden.
    static Engine::Node& AddMark(PoolableNameCardThumbnailElementView& view, const char* name, Engine::Color color,
                                 float x);
    // The favourite mark (a star) on the card's left corner, hidden.
    static Engine::Node& AddFavouriteMark(PoolableNameCardThumbnailElementView& view);
};

// Record views: the typed controller and the record's caption and marks.
template <class Ctrl>
class PoolableRecordThumbnailElementView : public PoolableNameCardThumbnailElementView {
public:
    // The cast is unchecked: binding tests only for the common controller base, so the element
    // given to this view must be a Ctrl. With no controller the result is null.
    Ctrl* recordController() const { return static_cast<Ctrl*>(_controller.get()); }
    void SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) override {
        // Runs first because it stores the controller that recordController reads next. A failed
        // binding leaves that null, and ShowRecord is not called.
        PoolableNameCardThumbnailElementView::SetupController(setupCtrl);
        if (const Ctrl* ctrl = recordController()) ShowRecord(ctrl->data());
    }

protected:
    virtual void ShowRecord(const typename Ctrl::RecordType& record) = 0;
};

template <class Ctrl>
class PoolableDatedThumbnailElementView : public PoolableRecordThumbnailElementView<Ctrl>,
                                          public Core::IDateTimeElement {
public:
    DateTime dateTime() const override {
        // An unbound view, such as one after Cleanup, answers with the minimum date. The this-> is
        // needed because the base class depends on Ctrl.
        const Ctrl* ctrl = this->recordController();
        return ctrl ? ctrl->dateTime() : DateTime::MinValue();
    }
};

class PoolableMyNameCardThumbnailElementView
    : public PoolableDatedThumbnailElementView<PoolableMyNameCardThumbnailElementController> {
public:
    // The captions the own-card album offers.
    static constexpr std::array UsageViewTypes{NameCardViewType::Title, NameCardViewType::ProducerName,
                                               NameCardViewType::CreatedDate};

    // Active while usageExchange() holds for the bound card; built on the right corner, opposite
    // the star.
    Engine::Handle<Engine::Node> _exchangingMark;
    Engine::Handle<Engine::Node> _favMark;

    static PoolableMyNameCardThumbnailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                 Engine::Vector2 cardSize);
    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void ShowRecord(const Model::Data::MycardInfoData& card) override;
};

// Received cards: the album's captions, or the Twitter-linked list's (twitter = true).
class PoolableExchangeNameCardThumbnailElementView
    : public PoolableDatedThumbnailElementView<PoolableExchangeNameCardThumbnailElementController> {
public:
    // Offers the exchange date where own cards offer the creation date. The Twitter-linked view
    // uses this same set.
    static constexpr std::array UsageViewTypes{NameCardViewType::Title, NameCardViewType::ProducerName,
                                               NameCardViewType::ExchangedDate};

    Engine::Handle<Engine::Node> _favMark;

    static PoolableExchangeNameCardThumbnailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                       Engine::Vector2 cardSize) {
        return BuildReceived<PoolableExchangeNameCardThumbnailElementView>(root, size, cardSize);
    }
    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    // The component type is a parameter so that the album's and the Twitter-linked templates are
    // built alike, star included, yet each holds its own view class.
    template <class View>
    static View& BuildReceived(Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
        auto& view = Build<View>(root, size, cardSize);
        view._favMark.Reset(&AddFavouriteMark(view));
        return view;
    }
    // ShowRecord asks this for the setting that chooses the caption; overriding it is enough to
    // give a derived list a separate setting.
    virtual Core::IPrefs<NameCardViewType>& viewTypePrefs() const;
    void ShowRecord(const Model::Data::CollectionInfoData& card) override;
};

class PoolableTwitterNameCardThumbnailElementView : public PoolableExchangeNameCardThumbnailElementView {
public:
    // Hides the inherited BuildTemplate, which would create the album's view and so read the
    // album's setting.
    static PoolableTwitterNameCardThumbnailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                      Engine::Vector2 cardSize) {
        return BuildReceived<PoolableTwitterNameCardThumbnailElementView>(root, size, cardSize);
    }

protected:
    Core::IPrefs<NameCardViewType>& viewTypePrefs() const override;
};

class PoolableOnlineExchangeCardThumbnailElementView
    : public PoolableDatedThumbnailElementView<PoolableOnlineExchangeCardThumbnailElementController> {
public:
    static PoolableOnlineExchangeCardThumbnailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                         Engine::Vector2 cardSize) {
        return Build<PoolableOnlineExchangeCardThumbnailElementView>(root, size, cardSize);
    }

protected:
    // A record without a name still writes an empty caption, which clears the one left by the
    // previous card.
    void ShowRecord(const Model::Data::CardInfoData& card) override { SetCardTitle(card.name.value_or("")); }
};

// Sits directly on the record layer because its controller carries no date, so it is not an
// IDateTimeElement as the other record views are.
class PoolableRequestExchangeNameCardThumbnailElementView
    : public PoolableRecordThumbnailElementView<PoolableRequestExchangeNameCardThumbnailElementController> {
public:
    // Fixed in code, not template data.
    static constexpr Engine::Color ApprovalPendingColor{0.894f, 0, 0.498f, 1};
    static constexpr Engine::Color UnderExchangeColor{0, 0.545f, 0.835f, 1};

    // The panel's background: ShowRecord gives it one of the two colours above and puts the
    // matching words in _panelText.
    Engine::Handle<Engine::Image> _panelImage;
    Engine::Handle<Engine::TextLabel> _panelText;

    static PoolableRequestExchangeNameCardThumbnailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                              Engine::Vector2 cardSize);
    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void ShowRecord(const Model::Data::OnlineExchangeCardInfoData& card) override;
};

// Shares its record type with the received-card album, but shows the title whatever the preference
// and has no favourite star. Its controller also names TempCard as the storage kind, not
// CollectionCard.
class PoolableResiveNameCardThumbnailElementView
    : public PoolableDatedThumbnailElementView<PoolableResiveNameCardThumbnailElementController> {
public:
    static PoolableResiveNameCardThumbnailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                     Engine::Vector2 cardSize) {
        return Build<PoolableResiveNameCardThumbnailElementView>(root, size, cardSize);
    }

protected:
    void ShowRecord(const Model::Data::CollectionInfoData& card) override { SetCardTitle(card.name.value_or("")); }
};

} // namespace Quor
