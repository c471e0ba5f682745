#include "card/records/NameCardBinaryData.h"

#include "card/records/CardPicture.h"
#include "engine/runtime/MainThreadQueue.h"

#include <atomic>

namespace Quor::Model::Data {

std::shared_ptr<Engine::Texture2D> NameCardBinaryData::texture() {
    if (!_texture && !binary.empty()) _texture = CardPicture::Decode(binary);
    return _texture;
}

std::shared_ptr<Engine::Sprite> NameCardBinaryData::Sprite() {
    if (!_sprite && !binary.empty()) _sprite = CardPicture::SpriteOf(CardPicture::Decode(binary));
    return _sprite;
}

std::string NameCardBinaryData::WriteRecordText(const NameCardBinaryData& record) {
    return WriteLocalRecord(record, record.binary.size() * 4 + 64);
}

namespace {
std::atomic<std::uint64_t> g_mainThreadReads{0};
std::atomic<std::uint64_t> g_otherThreadReads{0};
} // namespace

NameCardBinaryData::ReadCounts NameCardBinaryData::readCounts() {
    return {g_mainThreadReads.load(std::memory_order_relaxed), g_otherThreadReads.load(std::memory_order_relaxed)};
}

std::optional<NameCardBinaryData> NameCardBinaryData::ReadRecordText(std::span<const std::uint8_t> text) {
    (Engine::MainThread::IsMainThread() ? g_mainThreadReads : g_otherThreadReads)
        .fetch_add(1, std::memory_order_relaxed);
    return ReadLocalRecord<NameCardBinaryData>(text, ReadLimits);
}

} // namespace Quor::Model::Data
