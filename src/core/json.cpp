#include "core/json.h"

#include <charconv>
#include <cmath>

#include "core/utf8.h"

namespace alt {

std::optional<Json> ParseJson(std::string_view text, std::size_t maxValues, JsonProblem* problem) {
    bool refused = false;
    std::size_t values = 0;
    JsonProblem why = JsonProblem::NotJson;
    // The library's parser keeps its own stack, so deep nesting costs no recursion; a level too deep or a
    // value too many is dropped where it starts, and so is all that follows: the text is refused.
    const Json::parser_callback_t check = [&refused, &values, &why,
                                           maxValues](int depth, Json::parse_event_t event, Json& parsed) {
        if (refused) return false;
        const bool opens = event == Json::parse_event_t::object_start ||
                           event == Json::parse_event_t::array_start || event == Json::parse_event_t::value;
        if (opens && depth > kMaxJsonNesting) {
            refused = true;
            why = JsonProblem::TooDeep;
        } else if (opens && ++values > maxValues) {
            refused = true;
            why = JsonProblem::TooManyValues;
        } else if (event == Json::parse_event_t::value && parsed.is_number_float() &&
                   !std::isfinite(parsed.get<double>())) {
            refused = true;
            why = JsonProblem::NumberTooLarge;
        }
        return !refused;
    };
    Json value = Json::parse(text.begin(), text.end(), check, /*allow_exceptions=*/false);
    if (refused || value.is_discarded()) {
        if (problem) *problem = why;
        return std::nullopt;
    }
    if (problem) *problem = JsonProblem::None;
    return value;
}

namespace {

// The library's own builder of values, with the limits of ParseJson checked as the values come. (The
// library's reader with a check called back does a pass over an object's members after each member
// that is itself an object: the square of a large object's size.)
class LimitedBuilder {
  public:
    LimitedBuilder(JsonByKey& root, std::size_t maxValues) : dom_(root, false), maxValues_(maxValues) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(JsonByKey::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(JsonByKey::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(JsonByKey::number_float_t v, const JsonByKey::string_t& text) {
        if (!std::isfinite(v)) return Refuse(JsonProblem::NumberTooLarge);
        return Value() && dom_.number_float(v, text);
    }
    bool string(JsonByKey::string_t& v) { return Value() && dom_.string(v); }
    bool binary(JsonByKey::binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t size) { return Open() && dom_.start_object(size); }
    bool key(JsonByKey::string_t& v) { return dom_.key(v); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Open() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& error) {
        return dom_.parse_error(at, token, error);
    }

    JsonProblem Problem() const { return problem_; }

  private:
    bool Refuse(JsonProblem why) {
        if (problem_ == JsonProblem::None) problem_ = why;
        return false;
    }
    // A value inside more than kMaxJsonNesting open arrays and objects is too deep, as ParseJson counts.
    bool Value() {
        if (depth_ > kMaxJsonNesting) return Refuse(JsonProblem::TooDeep);
        return ++values_ <= maxValues_ || Refuse(JsonProblem::TooManyValues);
    }
    bool Open() {
        if (!Value()) return false;
        ++depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<JsonByKey> dom_;
    std::size_t maxValues_;
    std::size_t values_ = 0;
    int depth_ = 0;
    JsonProblem problem_ = JsonProblem::None;
};

} // namespace

std::optional<JsonByKey> ParseJsonByKey(std::string_view text, std::size_t maxValues, JsonProblem* problem) {
    JsonByKey value;
    LimitedBuilder builder(value, maxValues);
    const bool read = JsonByKey::sax_parse(text.begin(), text.end(), &builder) && !value.is_discarded();
    if (!read) {
        if (problem)
            *problem = builder.Problem() == JsonProblem::None ? JsonProblem::NotJson : builder.Problem();
        return std::nullopt;
    }
    if (problem) *problem = JsonProblem::None;
    return value;
}

const TextPair& JsonProblemText(JsonProblem problem) {
    switch (problem) {
    case JsonProblem::NotJson:
        return text::JsonNotJson;
    case JsonProblem::TooDeep:
        return text::JsonTooDeep;
    case JsonProblem::TooManyValues:
        return text::JsonTooManyValues;
    case JsonProblem::NumberTooLarge:
        return text::JsonNumberTooLarge;
    case JsonProblem::None:
        break;
    }
    static const TextPair kNone{TextId::JsonNone};
    return kNone;
}

namespace {

bool AllValidUtf8(const Json& value) {
    if (value.is_string()) return IsValidUtf8(value.get_ref<const std::string&>());
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (!IsValidUtf8(it.key()) || !AllValidUtf8(it.value())) return false;
        return true;
    }
    if (value.is_array())
        for (const Json& item : value)
            if (!AllValidUtf8(item)) return false;
    return true;
}

// The value with every string and key made well-formed by the program's one check.
Json WithValidUtf8(const Json& value) {
    if (value.is_string()) return ValidUtf8(value.get_ref<const std::string&>());
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[ValidUtf8(it.key())] = WithValidUtf8(it.value());
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& item : value)
            out.push_back(WithValidUtf8(item));
        return out;
    }
    return value;
}

} // namespace

std::string DumpJson(const Json& value, int indent) {
    // Copied only when some text needs mending: the output of the folder's usual files is left as it is.
    if (AllValidUtf8(value))
        return value.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
    return WithValidUtf8(value).dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

Json JsonNumber(double value) {
    if (!std::isfinite(value)) return nullptr;
    // Whole values print without a fraction, as they always have; -0 keeps its sign as a double.
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    if (value == std::floor(value) && std::fabs(value) < kExactIntegers &&
        !(value == 0 && std::signbit(value)))
        return static_cast<long long>(value);
    return value;
}

Json JsonNumber(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The double nearest the float's shortest text prints as that text.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double nearest = 0;
    std::from_chars(text, written.ptr, nearest);
    return JsonNumber(nearest);
}

namespace {
template <typename Number> Json NumberArray(const std::vector<double>& values) {
    Json::array_t array;
    array.reserve(values.size());
    for (const double value : values)
        array.push_back(JsonNumber(static_cast<Number>(value)));
    return array;
}
} // namespace

Json JsonNumbers(const std::vector<double>& values) {
    return NumberArray<double>(values);
}

Json JsonFloats(const std::vector<double>& values) {
    return NumberArray<float>(values);
}

std::optional<long long> WholeNumber(const Json& value, long long lowest, long long highest) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        if (lowest > 0 && number < static_cast<unsigned long long>(lowest)) return std::nullopt;
        if (highest < 0 || number > static_cast<unsigned long long>(highest)) return std::nullopt;
        return static_cast<long long>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (number < lowest || number > highest) return std::nullopt;
        return number;
    }
    if (!value.is_number_float()) return std::nullopt;
    const double number = value.get<double>();
    if (number != std::floor(number) || number < static_cast<double>(lowest) ||
        number > static_cast<double>(highest))
        return std::nullopt;
    return static_cast<long long>(number);
}

const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

} // namespace alt
