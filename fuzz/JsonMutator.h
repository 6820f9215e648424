#pragma once
// A mutation that keeps JSON well formed, for targets whose input is a JSON document: most byte
// mutations break the syntax, so the reader refuses them before the game sees anything. This one picks
// a value of the document and removes it, gives it a boundary number or a value of another type, or
// repeats or cuts an array; on input that does not parse it leaves the work to libFuzzer's own.
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/SaveEnvelope.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace Zolvar::Fuzz {

namespace detail {
// A value of the document with the container that holds it (null for the root) and its place there.
struct Slot {
    nlohmann::json* value;
    nlohmann::json* parent;
    std::string key;
    size_t index;
};

inline void Collect(nlohmann::json& value, nlohmann::json* parent, std::string key, size_t index, std::vector<Slot>& out) {
    out.push_back({&value, parent, key, index});
    if (value.is_object())
        for (auto& [k, v] : value.items()) Collect(v, &value, k, 0, out);
    else if (value.is_array())
        for (size_t i = 0; i < value.size(); ++i) Collect(value[i], &value, "", i, out);
}

inline nlohmann::json Boundary(std::minstd_rand& rng) {
    static const nlohmann::json values[] = {0,    -1,          1,           2147483647, -2147483648LL, 4294967296LL,
                                            1e39, -0.5,        1e9,         "",         "1",           nullptr,
                                            true, nlohmann::json::array(), nlohmann::json::object()};
    return values[rng() % std::size(values)];
}
}  // namespace detail

// Mutates the JSON text; false when it does not parse.
inline bool MutateJson(std::string& text, unsigned seed) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return false;
    std::minstd_rand rng(seed);
    std::vector<detail::Slot> slots;
    detail::Collect(doc, nullptr, "", 0, slots);
    const detail::Slot& s = slots[rng() % slots.size()];
    switch (rng() % 4) {
        case 0:  // gone
            if (s.parent && s.parent->is_object())
                s.parent->erase(s.key);
            else if (s.parent)
                s.parent->erase(s.index);
            break;
        case 1:  // a boundary or a value of another type
            *s.value = detail::Boundary(rng);
            break;
        case 2:  // an array repeats its entries or loses its tail
            if (s.parent && s.parent->is_array()) {
                if (rng() % 2)
                    s.parent->push_back(*s.value);
                else
                    s.parent->erase(s.parent->begin() + static_cast<std::ptrdiff_t>(s.index), s.parent->end());
            } else if (s.value->is_number()) {
                *s.value = s.value->get<double>() * -3;
            }
            break;
        default:  // a number nudged past its neighbour
            if (s.value->is_number_integer())
                *s.value = s.value->get<int64_t>() + (rng() % 2 ? 1 : -1) * static_cast<int64_t>(1 + rng() % 64);
            else if (s.value->is_string())
                *s.value = s.value->get<std::string>() + "x";
            break;
    }
    text = doc.dump();
    return true;
}

// For a target whose input is prefix bytes and then JSON text: the text mutated as JSON more often than
// not, the whole input as bytes otherwise.
inline size_t MutateJsonAfter(size_t prefix, uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    if (size > prefix && seed % 4 != 0) {
        std::string text(reinterpret_cast<const char*>(data) + prefix, size - prefix);
        if (MutateJson(text, seed) && prefix + text.size() <= maxSize) {
            std::memcpy(data + prefix, text.data(), text.size());
            return prefix + text.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

// For a target whose input is a save file: the JSON inside the envelope mutated, wrapped again.
inline size_t MutateSaveFile(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::string error;
    auto text = SaveEnvelope::Unwrap(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (text && seed % 4 != 0 && MutateJson(*text, seed)) {
        const std::string bytes = SaveEnvelope::Wrap(*text);
        if (bytes.size() <= maxSize) {
            std::memcpy(data, bytes.data(), bytes.size());
            return bytes.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace Zolvar::Fuzz
