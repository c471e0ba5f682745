#pragma once
// Card templates ("framework"): a record file "{name}.canvas" naming the template and its
// canvas JSON "{name}.bin" as delivered, parsed on demand. The registry is rebuilt from the
// record files on the device.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card/records/NameCardSaveData.h"
#include "content/MaterialRegistry.h"

namespace Quor::Model::Data {

class QuorFrameworkMaterialSaveData : public std::enable_shared_from_this<QuorFrameworkMaterialSaveData> {
public:
    static constexpr std::string_view folder = "material/frameworkmaterial";
    static constexpr std::string_view binFolder = "material/frameworkmaterial/bin";
    static constexpr std::string_view fileExtensionFmt = "{0}.canvas";

    static std::vector<std::string> GetFileNameList();
    static std::string GetFileNameWithExt(const std::string& fn);
    static std::shared_ptr<QuorFrameworkMaterialSaveData> Load(const std::string& fileName);

    const std::string& fileName() const { return _fileName; }
    std::string binFileName() const { return _fileName + ".bin"; }
    bool hasJson() const { return _hasJson; }
    // The template text, read on first use; none without a file.
    std::optional<std::string> json();
    void GetJsonAsync(std::function<void(std::string)> response);
    // The template as a canvas record, parsed and size-normalised once: the same object for every
    // caller; none when there is no readable template.
    void GetcanvasAsync(std::function<void(std::shared_ptr<NameCard::NameCardSaveData>)> response);
    void SaveJson(const std::vector<std::uint8_t>& jsonBytes);
    void SaveCurrentState() const;
    void ClearMemory();
    bool Delete();

private:
    void GetJson(bool refetchedOnce, std::function<void(std::string)> response);

    std::string _fileName;
    std::optional<std::string> _json;
    bool _hasJson = false;
    std::shared_ptr<NameCard::NameCardSaveData> _canvas;
};

} // namespace Quor::Model::Data

namespace Quor {

class QuorFrameworkMaterial
    : public MaterialRegistry<QuorFrameworkMaterial, std::string, Model::Data::QuorFrameworkMaterialSaveData> {
public:
    // Raises std::runtime_error when two records name the same template.
    void SetUp();
    std::vector<std::string> GetFileNameList() const { return _materialDict->keys(); }
    std::shared_ptr<Record> GetFrameworkMaterialByFileName(const std::string& fileName) const {
        return _materialDict->Find(fileName);
    }
    std::vector<std::shared_ptr<Record>> GetFrameworkMaterialsByFileNamePrefix(const std::string& fileNamePrefix) const;
};

} // namespace Quor
