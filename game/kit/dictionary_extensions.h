#pragma once
// Look-ups that never fail and never insert.
namespace QuillonUtilities {

class DictionaryExtensions {
public:
    // The value under `key`, or a default-made value (none for pointers) when the key is absent.
    // Works with std::map and std::unordered_map (and transparent keys).
    template <class Map, class Key>
    static typename Map::mapped_type SafeGetValue(const Map& dictionary, const Key& key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
    }
};

}  // namespace QuillonUtilities
