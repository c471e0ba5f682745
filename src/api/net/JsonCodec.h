#pragma once
// How the HTTP layer turns a record into a JSON body and a body back into a record. API records
// (ToJson / FromJson) are used as they are; any other type goes through nlohmann's
// to_json/from_json.

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/io/Json.h"

namespace Quor::Net::Http {

template <typename T>
concept ApiRecord = requires(const T& record, std::string_view text) {
    { record.ToJson() } -> std::convertible_to<std::string>;
    { T::FromJson(text) } -> std::same_as<std::shared_ptr<T>>;
};

template <typename T>
struct JsonCodec {
    static std::string Write(const T& value) {
        if constexpr (ApiRecord<T>) {
            return value.ToJson();
        } else {
            nlohmann::json json = value;
            std::string out;
            Engine::Io::AppendJsonValue(out, json);
            return out;
        }
    }
    // Throws when the text does not parse into a T. A record read from JSON null is null.
    static std::shared_ptr<T> Read(std::string_view text) {
        if constexpr (ApiRecord<T>)
            return T::FromJson(text);
        else
            return std::make_shared<T>(Engine::Io::ParseJson(text).template get<T>());
    }
};

// The value of the request property "Json-Content": a record that writes itself as JSON.
struct JsonBody {
    std::function<std::string()> write;

    template <typename T>
    static std::shared_ptr<JsonBody> Of(std::shared_ptr<T> record) {
        return std::make_shared<JsonBody>(JsonBody{[record] { return JsonCodec<T>::Write(*record); }});
    }
    template <typename T>
    static std::shared_ptr<JsonBody> Of(T record) {
        return Of(std::make_shared<T>(std::move(record)));
    }
};

// The value of the request property "Response-Type": the type a 2xx body must parse into.
struct ResponseType {
    std::type_index type = typeid(void);
    // Parses the text into a std::shared_ptr<T> held in the std::any; throws when it does not parse.
    std::function<std::any(std::string_view)> read;

    template <typename T>
    static ResponseType Of() {
        return ResponseType{typeid(T), [](std::string_view text) { return std::any(JsonCodec<T>::Read(text)); }};
    }
};

} // namespace Quor::Net::Http
