#pragma once
// The full-image request both image-material records answer the same way.

#include "content/ContentManager.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quor::Model::Data {

// Answers `response` exactly once: with the record's full image when its file is on the device
// and whole, else with the image fetched (up to Record::MaxFullImageRequests tries) and saved,
// else with none. A damaged file was already removed by the read, so it is fetched again. The
// record stays alive until it is answered, even when its registry drops it.
template <class Record>
void RequestMaterialFullImage(std::shared_ptr<Record> record, int attempt,
                              std::function<void(typename Record::Texture)> response) {
    auto answer = [&response](typename Record::Texture texture) {
        if (response) response(std::move(texture));
    };
    if (record->hasFullImage()) {
        if (auto texture = record->fullImage()) {
            answer(std::move(texture));
            return;
        }
    }
    auto row = record->GetGeneralizedMasterData();
    if (!row) {
        answer(nullptr);
        return;
    }
    Quor::ContentManager::Instance().GetContent(
        row->kind, row->fileName, [record, attempt, response](std::optional<std::vector<std::uint8_t>> bytes) {
            if (!bytes) {
                if (attempt < Record::MaxFullImageRequests)
                    RequestMaterialFullImage(record, attempt + 1, response);
                else if (response)
                    response(nullptr);
                return;
            }
            try {
                record->SaveFullImage(&*bytes, true);
            } catch (const std::exception&) {
                if (response) response(nullptr);
                return;
            }
            auto texture = record->fullImage();
            if (response) response(texture);
        });
}

} // namespace Quor::Model::Data
