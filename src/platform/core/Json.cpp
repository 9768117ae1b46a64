/*
 * Names the kind of a JSON value for error messages; signed and unsigned integers share one
 * wording, and kinds without a case of their own become "something else".
 */
#include "platform/core/Json.h"

namespace engine::detail {

std::string DescribeJsonType(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

}  // namespace engine::detail
