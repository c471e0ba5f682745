#pragma once
// A dictionary that a template can carry: the template keeps the list of pairs, the code uses the
// dictionary. The list is only read back into the dictionary, never rebuilt from it.

#include <map>
#include <vector>

namespace Quor {

template <class TKey, class TValue>
struct SerializableKeyValuePair {
    TKey Key{};
    TValue Value{};
};

template <class TKeyValuePair, class TKey, class TValue>
class SerializableDictionary : public std::map<TKey, TValue> {
public:
    virtual ~SerializableDictionary() = default;

    // The list kept by the template; null when the template has none.
    virtual std::vector<TKeyValuePair>* _pairs() = 0;

    // Sets the value and appends a pair; a repeated key leaves two pairs, the later one wins.
    void Add(const TKey& key, const TValue& value) {
        (*this)[key] = value;
        if (auto* pairs = _pairs()) {
            TKeyValuePair pair;
            pair.Key = key;
            pair.Value = value;
            pairs->push_back(pair);
        }
    }

    void OnBeforeSerialize() {}

    // After the template filled the list: the dictionary becomes the list's pairs, in order.
    void OnAfterDeserialize() {
        this->clear();
        if (auto* pairs = _pairs())
            for (const auto& pair : *pairs) (*this)[pair.Key] = pair.Value;
    }
};

} // namespace Quor
