// Interned names: messages, operations and fields are looked up by integer, not by string.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lk {

// A name interned once into a process-wide table; two Names compare as integers. The table
// only grows and its texts never move, so a Name stays valid for the life of the process.
class Name {
public:
    Name() = default;
    Name(std::string_view text);  // NOLINT: a Name is written as its text everywhere.
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    std::uint32_t id() const { return id_; }
    bool empty() const { return id_ == 0; }
    const std::string& str() const;

    bool operator==(const Name& o) const { return id_ == o.id_; }
    bool operator<(const Name& o) const { return id_ < o.id_; }

private:
    std::uint32_t id_ = 0;  // 0 is the empty name.
};

}  // namespace lk

template <>
struct std::hash<lk::Name> {
    std::size_t operator()(const lk::Name& n) const noexcept { return n.id(); }
};
