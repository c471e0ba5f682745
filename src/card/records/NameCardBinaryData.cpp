#include "card/records/NameCardBinaryData.h"

#include "card/records/CardPicture.h"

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

std::optional<NameCardBinaryData> NameCardBinaryData::ReadRecordText(std::span<const std::uint8_t> text) {
    return ReadLocalRecord<NameCardBinaryData>(text, ReadLimits);
}

} // namespace Quor::Model::Data
