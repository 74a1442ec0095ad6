// The stored fields of a record, listed once: the serializer writes and reads a record by walking
// the same list, so no field can be written under one name and read under another.
//
//   static const SerialRecord<Score>& Fields() {
//       static const SerialRecord<Score> record = SerialRecord<Score>().Field("best", &Score::best);
//       return record;
//   }
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/profile/serializer.h"
#include "foundation/util/date_time.h"

namespace game {

// How one member type is stored. Plain values and arrays are stored as they are; an array the
// record was written without reads as empty, so the record's own repairs can fill it in.
template <class M>
struct SerialCodec {
    static nlohmann::json Write(const M& value) { return value; }
    static void Read(const SerialFields& fields, std::string_view name, M& value) { fields.Read(name, value); }
};

template <class E>
concept SerialEnum = std::is_enum_v<E> && requires { E::Size; };

template <class M>
struct SerialCodec<std::vector<M>> {
    static nlohmann::json Write(const std::vector<M>& values) { return values; }
    static void Read(const SerialFields& fields, std::string_view name, std::vector<M>& values) {
        values.clear();
        fields.Read(name, values);
    }
};

// Enumerations as their numbers; a number outside the enumeration reads as its `Size` (none).
template <SerialEnum E>
struct SerialCodec<std::vector<E>> {
    static nlohmann::json Write(const std::vector<E>& values) {
        std::vector<int> numbers;
        numbers.reserve(values.size());
        for (E value : values) numbers.push_back(static_cast<int>(value));
        return numbers;
    }
    static void Read(const SerialFields& fields, std::string_view name, std::vector<E>& values) {
        std::vector<int> numbers;
        fields.Read(name, numbers);
        values.clear();
        values.reserve(numbers.size());
        for (int number : numbers)
            values.push_back(number >= 0 && number <= static_cast<int>(E::Size) ? static_cast<E>(number) : E::Size);
    }
};

// Dates as their ticks; a stored 0 or below is the minimum date.
template <>
struct SerialCodec<DateTime> {
    static nlohmann::json Write(DateTime value) { return DateTimeTicks(value); }
    static void Read(const SerialFields& fields, std::string_view name, DateTime& value) {
        std::int64_t ticks = DateTimeTicks(value);
        fields.Read(name, ticks);
        value = ticks <= 0 ? DateTimeMinValue() : DateTimeFromTicks(ticks);
    }
};

template <class T>
class SerialRecord {
public:
    template <class M>
    SerialRecord& Field(const char* name, M T::*member) {
        fields_.push_back(FieldEntry{
            name,
            [member](const T& record) { return SerialCodec<M>::Write(record.*member); },
            [member, name](const SerialFields& fields, T& record) { SerialCodec<M>::Read(fields, name, record.*member); },
        });
        return *this;
    }

    nlohmann::json Write(const T& record) const {
        nlohmann::json object = nlohmann::json::object();
        for (const FieldEntry& field : fields_) object[field.name] = field.write(record);
        return object;
    }

    // Fields absent from `fields` keep the record's values (arrays read as empty).
    void Read(const SerialFields& fields, T& record) const {
        for (const FieldEntry& field : fields_) field.read(fields, record);
    }

private:
    struct FieldEntry {
        std::string name;
        std::function<nlohmann::json(const T&)> write;
        std::function<void(const SerialFields&, T&)> read;
    };
    std::vector<FieldEntry> fields_;
};

}  // namespace game
