// libFuzzer program: the save store reader on any bytes. A record it accepts must also save and read
// back the same, because the game writes back what it read at the next game over.
#include "runtime/storage/JsonNumbers.h"
#include "runtime/storage/StoreRecord.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The text a flush writes for a record.
std::string savedText(const nlohmann::json& record) {
    return tagNonFiniteNumbers(record).dump(2);
}

[[noreturn]] void failProperty(const char* what, std::string_view input) {
    std::fprintf(stderr, "store_reader_fuzz: %s for input of %zu bytes\n", what, input.size());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const StoreRecord record = parseStoreRecord(text);
    if (record.problem) return 0;
    if (!record.data.is_object()) failProperty("an accepted record is not a JSON object", text);

    const std::string saved = savedText(record.data);
    const StoreRecord reread = parseStoreRecord(saved);
    if (reread.problem) failProperty("a saved record does not read back", text);
    // Compared as saved text, since NaN never equals itself.
    if (savedText(reread.data) != saved) failProperty("a saved record reads back different", text);
    return 0;
}
