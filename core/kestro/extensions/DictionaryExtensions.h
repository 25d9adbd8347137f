#pragma once
namespace Kestro::Extensions {

class DictionaryExtensions {
public:
    // action(value) for every value, in the dictionary's own order.
    template <class Dictionary, class Action>
    static void ForEachValue(Dictionary& dictionary, Action action) {
        for (auto& entry : dictionary) action(entry.second);
    }
};

} // namespace Kestro::Extensions
