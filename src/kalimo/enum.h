// Named enumerations of the ads and consent layer (AdsNetwork, ConsentStatus, ...): each
// constant carries a 32-bit value and the name "Type::CONSTANT". Standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalimo {

// CRTP base. A type declares its constants as static members, defines them in one .cpp in
// value order (the first one defined is what find() falls back to), and provides
// `static constexpr std::string_view kTypeName`:
//
//   class AdsNetwork : public kalimo::Enum<AdsNetwork> {
//   public:
//       static constexpr std::string_view kTypeName = "AdsNetwork";
//       static const AdsNetwork NONE, ADMOB, UNITY;
//   private:
//       friend Enum;
//       using Enum::Enum;
//   };
template <class T>
class Enum {
  public:
    std::int32_t value() const { return value_; }
    // "Type::CONSTANT".
    const std::string& name() const { return name_; }

    // The constant with that value, or the type's first constant when none has it.
    static const T& find(int value) {
        const auto& all = constants();
        for (const T* c : all) {
            if (c->value_ == value) {
                return *c;
            }
        }
        return *all.front();
    }

    // Every constant of the type, in definition order.
    static const std::vector<const T*>& all() { return constants(); }

    friend bool operator==(const Enum& a, const Enum& b) { return a.value_ == b.value_; }

  protected:
    // Only the type's own constants are built through here; each registers itself.
    Enum(std::int32_t value, std::string_view ownName)
        : value_(value), name_(std::string(T::kTypeName) + "::" + std::string(ownName)) {
        constants().push_back(static_cast<const T*>(this));
    }

    // Copies are plain values and do not register.
    Enum(const Enum&) = default;
    Enum& operator=(const Enum&) = default;
    ~Enum() = default;

  private:
    static std::vector<const T*>& constants() {
        static std::vector<const T*> list;
        return list;
    }

    std::int32_t value_;
    std::string name_;
};

}  // namespace kalimo
