#pragma once
// Greying out and restoring every graphic under a node, one-off tints and alpha changes. The look
// a grey-out replaces is saved per graphic under its never-reused instance id until restored.

#include "engine/scene/Color.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Material.h"
#include "engine/scene/Node.h"

#include <map>
#include <memory>
#include <optional>

struct GraphicsExtensions {
    GraphicsExtensions() = delete;

    static constexpr const char* GrayScaleMaterialPath = "GrayScale";

    static void GrayOutAllGraphicsInChildren(Engine::Node& val, bool setColor = true,
                                             std::optional<Engine::Color> overrideDefaultColor = std::nullopt,
                                             bool forceSet = false);
    static void UnGrayOutAllGraphicInChildren(Engine::Node& val);
    static void SetColorOverlayAllGraphicInChildren(Engine::Node& val, Engine::Color color);
    static void SetAlpha(Engine::Graphic& gp, float a);

    static std::shared_ptr<Engine::Material> grayMat();
    static bool HasSavedLook(const Engine::Graphic& g) { return Saved().count(g.instanceId()) > 0; }

private:
    struct Look {
        Engine::Color color;
        std::shared_ptr<Engine::Material> material;
    };
    static std::map<Engine::InstanceId, Look>& Saved();
    static std::shared_ptr<Engine::Material>& GrayMatSlot();
};
