/*
 * Keeps card templates on the device as a small record file plus a separate JSON body, which is
 * fetched only when a caller asks for it. SetUp lists the record files and loads each into the
 * registry. A canvas request is then answered from the parsed canvas, the cached text, the body
 * file or a download, in that order. _hasJson stands for the body file and steers this path, so
 * code that writes or drops that file has to keep the flag in step. The asynchronous getters call
 * shared_from_this, so a record must be owned by a shared_ptr before they are used.
 */
#include "content/QuorFrameworkMaterial.h"

#include <span>
#include <stdexcept>

#include "content/ContentManager.h"
#include "core/DataHandler.h"

namespace Quor::Model::Data {

using Core::tools::DataHandler;

std::vector<std::string> QuorFrameworkMaterialSaveData::GetFileNameList() {
    return DataHandler::GetFileNameList(folder, "*.canvas", false);
}

std::string QuorFrameworkMaterialSaveData::GetFileNameWithExt(const std::string& fn) {
    return fn.empty() ? std::string() : fn + ".canvas";
}

// Gives a usable record even when the file is absent, unparsable or holds an empty name: the name
// is then taken from the file name and a new record file is written.
std::shared_ptr<QuorFrameworkMaterialSaveData> QuorFrameworkMaterialSaveData::Load(const std::string& fileName) {
    auto record = std::make_shared<QuorFrameworkMaterialSaveData>();
    bool read = false;
    if (DataHandler::HasFile(fileName, folder, false)) {
        if (auto bytes = DataHandler::loadBin(fileName, folder)) {
            try {
                auto json = nlohmann::json::parse(bytes->begin(), bytes->end());
                record->_fileName = json.at("_fileName").get<std::string>();
                read = !record->_fileName.empty();
            } catch (const std::exception&) {}
        }
    }
    if (!read) {
        std::string name = fileName;
        // Only the last extension is cut, so "a.b.canvas" gives "a.b". A name whose only dot comes
        // first, such as ".canvas", stays whole because dot is 0.
        if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
        record->_fileName = name;
        record->SaveCurrentState();
    }
    // The stored name, not the file name passed in, decides which body belongs to the record, so
    // this has to follow the name's recovery above.
    record->_hasJson = DataHandler::HasFile(record->binFileName(), binFolder, false);
    record->_json.reset();
    return record;
}

std::optional<std::string> QuorFrameworkMaterialSaveData::json() {
    if (_hasJson && !_json) {
        auto bytes = DataHandler::loadBin(binFileName(), binFolder);
        if (!bytes) {
            // The body can vanish after Load has seen it. With the flag cleared, the next GetJson
            // takes the download path instead of trying the missing file again.
            _hasJson = false;
            return std::nullopt;
        }
        _json = std::string(bytes->begin(), bytes->end());
        Quor::QuorFrameworkMaterial::isDirty = true;
    }
    return _json;
}

void QuorFrameworkMaterialSaveData::GetJsonAsync(std::function<void(std::string)> response) {
    GetJson(false, std::move(response));
}

// Answers before returning when the body is on the device, otherwise from the GetContent callback,
// so callers must cope with both. An empty string stands for failure.
void QuorFrameworkMaterialSaveData::GetJson(bool refetchedOnce, std::function<void(std::string)> response) {
    (void)refetchedOnce;
    if (_hasJson) {
        if (response) response(json().value_or(""));
        return;
    }
    auto self = shared_from_this();
    Quor::ContentManager::Instance().GetContent("framework", _fileName,
                                                [self, response](std::optional<std::vector<std::uint8_t>> bytes) {
                                                    if (!bytes) {
                                                        if (response) response("");
                                                        return;
                                                    }
                                                    try {
                                                        // Saving comes first because json() reads the body
                                                        // back from its file. Empty bytes write no file and
                                                        // clear _hasJson.
                                                        self->SaveJson(*bytes);
                                                    } catch (const std::exception&) {
                                                        if (response) response("");
                                                        return;
                                                    }
                                                    if (response) response(self->json().value_or(""));
                                                });
}

// Every caller gets the same canvas object, so a change made by one is seen by the others. A null
// answer means that no text came or that the second copy could not be parsed either.
void QuorFrameworkMaterialSaveData::GetcanvasAsync(
    std::function<void(std::shared_ptr<NameCard::NameCardSaveData>)> response) {
    if (_canvas) {
        if (response) response(_canvas);
        return;
    }
    auto self = shared_from_this();
    auto parse = [self](const std::string& text) -> std::shared_ptr<NameCard::NameCardSaveData> {
        if (text.empty()) return nullptr;
        // Templates are downloaded: the record reader's bounds apply.
        auto record = NameCard::NameCardSaveData::ReadRecordText(
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        if (!record) return nullptr;
        auto canvas = std::make_shared<NameCard::NameCardSaveData>(std::move(*record));
        canvas->StandardizedSizeIfNeed();
        return canvas;
    };
    GetJsonAsync([self, parse, response](std::string text) {
        // Tested again because two callers can both find no canvas while a download is running.
        // The first to finish sets it and the other drops its own text, which keeps the object
        // shared.
        if (self->_canvas) {
            if (response) response(self->_canvas);
            return;
        }
        auto canvas = parse(text);
        // Empty text means nothing was delivered, which is not damage: it skips the second fetch
        // and answers null at once.
        if (!canvas && !text.empty()) {
            // A damaged template is dropped and fetched once more.
            DataHandler::DeleteData(self->binFileName(), binFolder, false);
            // Both resets are needed for a real second download: GetJson would answer from the
            // device while _hasJson is set, and json() would hand out the old text while _json is
            // filled.
            self->_hasJson = false;
            self->_json.reset();
            self->GetJsonAsync([self, parse, response](std::string again) {
                auto fresh = self->_canvas ? self->_canvas : parse(again);
                if (fresh)
                    self->_canvas = fresh;
                else if (!again.empty()) {
                    // A second unreadable body is removed too, so a later request starts with a
                    // download. This request ends here without a third try.
                    DataHandler::DeleteData(self->binFileName(), binFolder, false);
                    self->_hasJson = false;
                    self->_json.reset();
                }
                if (response) response(fresh);
            });
            return;
        }
        if (canvas) self->_canvas = canvas;
        if (response) response(canvas);
    });
}

void QuorFrameworkMaterialSaveData::SaveJson(const std::vector<std::uint8_t>& jsonBytes) {
    _hasJson = !jsonBytes.empty();
    if (_hasJson) DataHandler::saveBin(jsonBytes, binFileName(), binFolder, true);
}

// Stores the name alone; the body has its own file. A failed write is swallowed and the record in
// memory stays usable.
void QuorFrameworkMaterialSaveData::SaveCurrentState() const {
    try {
        std::string text = nlohmann::json{{"_fileName", _fileName}}.dump();
        DataHandler::saveBin(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            GetFileNameWithExt(_fileName), folder, false);
    } catch (const std::exception&) {}
}

// Frees memory only: the files and _hasJson stay, so the next getter reads the body again.
// CleanMemory acts on the object that earlier callers of GetcanvasAsync may still hold.
void QuorFrameworkMaterialSaveData::ClearMemory() {
    _json.reset();
    if (_canvas) {
        _canvas->CleanMemory();
        _canvas.reset();
    }
}

bool QuorFrameworkMaterialSaveData::Delete() {
    bool existed = DataHandler::DeleteData(GetFileNameWithExt(_fileName), folder, false);
    if (_hasJson) DataHandler::DeleteData(binFileName(), binFolder, false);
    return existed || _hasJson;
}

} // namespace Quor::Model::Data

namespace Quor {

// The map is filled aside and assigned last, so a throw leaves the previous registry in place.
// Keys are the stored names: "a.canvas" and "b.canvas" collide if both hold the name "a".
void QuorFrameworkMaterial::SetUp() {
    auto map = std::make_shared<OrderedRegistry<std::string, Record>>();
    for (const auto& name : Record::GetFileNameList()) {
        auto record = Record::Load(name);
        if (map->Find(record->fileName())) throw std::runtime_error("two framework records name " + record->fileName());
        map->Put(record->fileName(), record);
    }
    _materialDict = map;
}

std::vector<std::shared_ptr<QuorFrameworkMaterial::Record>>
QuorFrameworkMaterial::GetFrameworkMaterialsByFileNamePrefix(const std::string& fileNamePrefix) const {
    std::vector<std::shared_ptr<Record>> found;
    _materialDict->ForEach([&](const std::string& name, const auto& record) {
        // Searching back from position 0 can match only at the start, so this is a prefix test. An
        // empty prefix selects every record.
        if (name.rfind(fileNamePrefix, 0) == 0) found.push_back(record);
    });
    return found;
}

} // namespace Quor
