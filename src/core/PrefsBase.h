#pragma once
// Typed preference entries: each knows its store key ("kQuor_" + key), its default and how its
// value is encoded in the store. The app's table of entries is built on these.

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DateTime.h"
#include "core/OrderedDictionary.h"
#include "core/PreferencesHelper.h"
#include "core/QuorPreferencesStore.h"

namespace Quor::Core {

template <class T>
class IPrefs {
public:
    virtual ~IPrefs() = default;
    virtual T GetValue() const = 0;
    virtual IPrefs& SetValue(const T& value) = 0;
    // Flushes the whole store (every entry's pending changes); false when the write failed.
    virtual bool Save() = 0;
    virtual IPrefs& Reset() = 0;
    virtual void DeleteKey() = 0;
};

template <class T>
class PrefsBase : public IPrefs<T> {
public:
    static constexpr std::string_view PEFIX_FMT = "kQuor_{0}";
    static constexpr std::string_view Prefix = "kQuor_";

    // `store` null: the process-wide store of Preferences, looked up on every call.
    PrefsBase(std::string_view key, T defaultValue, std::shared_ptr<IPreferencesStore> store = nullptr)
        : _internalKey(std::string(Prefix) + std::string(key)), _defaultValue(std::move(defaultValue)),
          _store(std::move(store)) {}

    // Absent key: a copy of the default, so callers cannot change the default through it.
    T GetValue() const override {
        auto store = Store();
        if (store->HasKey(_internalKey)) return GetValueWhenHasKey(*store);
        return _defaultValue;
    }
    IPrefs<T>& SetValue(const T& value) override {
        WriteValue(*Store(), value);
        return *this;
    }
    bool Save() override { return Store()->Save(); }
    IPrefs<T>& Reset() override { return SetValue(_defaultValue); }
    void DeleteKey() override { Store()->DeleteKey(_internalKey); }

    const std::string& internalKey() const { return _internalKey; }
    const T& defaultValue() const { return _defaultValue; }

protected:
    virtual T GetValueWhenHasKey(IPreferencesStore& store) const = 0;
    virtual void WriteValue(IPreferencesStore& store, const T& value) = 0;

    std::shared_ptr<IPreferencesStore> Store() const { return _store ? _store : Preferences::Store(); }

    std::string _internalKey;
    T _defaultValue;

private:
    std::shared_ptr<IPreferencesStore> _store;
};

class BoolPrefs : public PrefsBase<bool> {
public:
    using PrefsBase::PrefsBase;

protected:
    bool GetValueWhenHasKey(IPreferencesStore& store) const override {
        return store.GetInt(_internalKey).value_or(0) != 0;
    }
    void WriteValue(IPreferencesStore& store, const bool& value) override { store.SetInt(_internalKey, value ? 1 : 0); }
};

class IntPrefs : public PrefsBase<std::int32_t> {
public:
    using PrefsBase::PrefsBase;

protected:
    std::int32_t GetValueWhenHasKey(IPreferencesStore& store) const override {
        return store.GetInt(_internalKey).value_or(0);
    }
    void WriteValue(IPreferencesStore& store, const std::int32_t& value) override { store.SetInt(_internalKey, value); }
};

class FloatPrefs : public PrefsBase<float> {
public:
    using PrefsBase::PrefsBase;

protected:
    float GetValueWhenHasKey(IPreferencesStore& store) const override {
        return store.GetFloat(_internalKey).value_or(0.0f);
    }
    void WriteValue(IPreferencesStore& store, const float& value) override { store.SetFloat(_internalKey, value); }
};

class StringPrefs : public PrefsBase<std::string> {
public:
    using PrefsBase::PrefsBase;

protected:
    std::string GetValueWhenHasKey(IPreferencesStore& store) const override {
        return store.GetString(_internalKey).value_or("");
    }
    void WriteValue(IPreferencesStore& store, const std::string& value) override {
        store.SetString(_internalKey, value);
    }
};

// Stored as the decimal tick count; read back without a time zone kind.
class DateTimePrefs : public PrefsBase<DateTime> {
public:
    using PrefsBase::PrefsBase;

    // Throws PrefsReadError unless `text` is a decimal tick count of a valid date-time.
    static DateTime ParseTicks(std::string_view text);

protected:
    DateTime GetValueWhenHasKey(IPreferencesStore& store) const override;
    void WriteValue(IPreferencesStore& store, const DateTime& value) override;
};

// Elements joined with "|"; any piece that is not a decimal integer makes the read the default.
class IntListPrefs : public PrefsBase<std::vector<std::int32_t>> {
public:
    using PrefsBase::PrefsBase;

    static std::string Join(const std::vector<std::int32_t>& values);
    static std::optional<std::vector<std::int32_t>> Split(std::string_view text);

protected:
    std::vector<std::int32_t> GetValueWhenHasKey(IPreferencesStore& store) const override;
    void WriteValue(IPreferencesStore& store, const std::vector<std::int32_t>& value) override;
};

// Elements joined with "|" (not escaped: an element holding "|" reads back as two).
class StringListPrefs : public PrefsBase<std::vector<std::string>> {
public:
    using PrefsBase::PrefsBase;

    static std::string Join(const std::vector<std::string>& values);
    static std::vector<std::string> Split(std::string_view text);

protected:
    std::vector<std::string> GetValueWhenHasKey(IPreferencesStore& store) const override;
    void WriteValue(IPreferencesStore& store, const std::vector<std::string>& value) override;
};

// The member's integer; a stored integer without a member still reads as that value.
template <class TEnum>
class EnumPrefs : public PrefsBase<TEnum> {
    static_assert(std::is_enum_v<TEnum> && sizeof(TEnum) <= sizeof(std::int32_t));

public:
    using PrefsBase<TEnum>::PrefsBase;

protected:
    TEnum GetValueWhenHasKey(IPreferencesStore& store) const override {
        auto stored = store.GetInt(this->_internalKey);
        if (!stored) return this->_defaultValue;
        return static_cast<TEnum>(*stored);
    }
    void WriteValue(IPreferencesStore& store, const TEnum& value) override {
        store.SetInt(this->_internalKey, static_cast<std::int32_t>(value));
    }
};

// How a record becomes JSON text and back. The default goes through nlohmann's to_json/from_json
// of the record; a record type with its own JSON form specialises this.
template <class T>
struct JsonPrefsCodec {
    static std::string Write(const T& value) { return nlohmann::json(value).dump(); }
    static T Read(std::string_view text) { return nlohmann::json::parse(text).template get<T>(); }
};

// Compact JSON text; an empty text is the default, text that does not parse fails the read.
template <class T, class Codec = JsonPrefsCodec<T>>
class JsonPrefs : public PrefsBase<T> {
public:
    using PrefsBase<T>::PrefsBase;

protected:
    T GetValueWhenHasKey(IPreferencesStore& store) const override {
        return ReadText(store.GetString(this->_internalKey).value_or(""));
    }
    void WriteValue(IPreferencesStore& store, const T& value) override {
        store.SetString(this->_internalKey, Codec::Write(value));
    }

    T ReadText(const std::string& text) const {
        if (text.empty()) return this->_defaultValue;
        try {
            return Codec::Read(text);
        } catch (const PrefsReadError&) {
            throw;
        } catch (const std::exception& e) {
            throw PrefsReadError("stored record of " + this->_internalKey + " does not parse: " + e.what());
        }
    }
};

// Base64 of the binary dictionary stream, pairs in the dictionary's order; an empty text is the
// default.
template <class TKey, class TValue>
class DictionaryPrefs : public PrefsBase<OrderedDictionary<TKey, TValue>> {
public:
    using Dictionary = OrderedDictionary<TKey, TValue>;
    using PrefsBase<Dictionary>::PrefsBase;

protected:
    Dictionary GetValueWhenHasKey(IPreferencesStore& store) const override {
        auto text = store.GetString(this->_internalKey).value_or("");
        if (text.empty()) return this->_defaultValue;
        return PreferencesHelper::Deserialize<TKey, TValue>(text);
    }
    void WriteValue(IPreferencesStore& store, const Dictionary& value) override {
        store.SetString(this->_internalKey, PreferencesHelper::Serialize(value));
    }
};

} // namespace Quor::Core
