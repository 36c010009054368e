#include "standins/host/src/script/identifier.h"

#include "standins/host/src/script/lexer.h"

#include <mutex>
#include <unordered_map>

namespace HostStandin::Script {
namespace {

std::size_t numberOf(const std::string& key) {
    static std::mutex guard;
    static std::unordered_map<std::string, std::size_t> numbers;
    const std::scoped_lock lock(guard);
    return numbers.try_emplace(key, numbers.size()).first->second;
}

} // namespace

Identifier::Identifier(std::string text) : text(std::move(text)), key(folded(this->text)), number(numberOf(key)) {}

} // namespace HostStandin::Script
