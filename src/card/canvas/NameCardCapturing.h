#pragma once
// NameCardCapturing: renders any editing record to card images off screen, with a live card and a
// capture camera of its own. It lives under the root manager's object, far off the screen in a
// world-space canvas of its own, and stays inactive and empty between captures.

#include "card/canvas/NameCardObject.h"
#include "core/AsyncOperation.h"
#include "core/BaseScript.h"
#include "engine/scene/Camera.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quor {

class NameCardCapturing : public BaseScript {
public:
    using CaptureRequire = NameCardObject::CaptureRequire;
    using CaptureSides = NameCardObject::CaptureSides;
    using Bytes = std::vector<std::uint8_t>;

    static constexpr const char* ObjectName = "NameCardCapturing";
    // How long a capture waits for every picture of the card (real seconds).
    static constexpr double TextureWaitLimit = 10.0;
    // Where the capture card sits: off every screen.
    static constexpr float OffScreenX = -100000;

    Engine::Handle<NameCardObject> _nameCard;
    Engine::Handle<Engine::Camera> _captureCam;

    // The capture object as an inactive child of parent.
    static NameCardCapturing& BuildTemplate(Engine::Node& parent);
    // The capture object among root's children, inactive ones included; null when there is none.
    static NameCardCapturing* Find(Engine::Node& root);

    // Builds the record on the capture card (side A shown), waits for its pictures and captures
    // it; cleared and inactive again afterwards, whatever the outcome. The record keeps its file
    // name. One capture at a time: another one meanwhile fails.
    std::shared_ptr<AsyncOperation<CaptureSides>> CaptureCard(std::shared_ptr<Model::Data::NameCardData> cardCanvas,
                                                              bool hasBack, CaptureRequire captureRequireType);
    // The full-size PNGs of side A and (with hasBack) side B; a null capture object fails.
    static std::shared_ptr<AsyncOperation<std::pair<Bytes, Bytes>>> CaptureFullSize(
        NameCardCapturing* capturing, std::shared_ptr<Model::Data::NameCardData> cardCanvas, bool hasBack);
    // The image objects of the card (both sides, inactive ones included) still without a picture,
    // named for a message; empty when every picture is there.
    static std::string MissingPictures(NameCardObject& card);
    // Destroys every object under both side roots of the card.
    void ClearCard();

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Engine::Routine CoCaptureCard(std::shared_ptr<Model::Data::NameCardData> cardCanvas, bool hasBack,
                                  CaptureRequire captureRequireType);
    bool _isCapturing = false;
};

} // namespace Quor
