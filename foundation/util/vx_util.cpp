/*
 * Helpers that keep no state between calls: text and number shaping, file access, easing curves,
 * walks over child objects and animation waits. File reads and writes by name first pass through
 * pathForDocumentsFile, so a name is resolved and checked against the data folder before a stream
 * is opened, and the text versions wrap the byte versions. The chat test lowers both sides to one
 * case and leaves the whole-word search to a recursive matcher. The animation waits are
 * coroutines, which test their pointers again after each suspension.
 */
#include "foundation/util/vx_util.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "engine/core/layer_mask.h"
#include "foundation/util/number_format.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/md5.h"
#include "platform/platform.h"

namespace game {

namespace {

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of 0x80 and above become where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Continuation bytes have the top bits 10. In the two bytes C3 A9, A9 & C0 is 80 and passes, while
// C3 & C0 is C0 and marks the start of a character.
bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void SetLayerOfTree(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children()) SetLayerOfTree(child->gameObject(), layer);
}

}  // namespace

std::string VxUtil::FormatComma(long long number) { return NumberFormat::Format(number, "#,##0"); }

// Maps 0..255 to 0..1 without clamping: 255 gives 1, 510 gives 2.
engine::Color VxUtil::ColorPercentFromBinary(float r, float g, float b, float a) {
    return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

std::string VxUtil::pathForDocumentsFile(std::string_view filename) {
    const std::filesystem::path root = platform::Current().DataFolder().Root().lexically_normal();
    std::filesystem::path path = std::filesystem::path(filename);
    // A relative name is joined to the root, then "." and ".." are resolved in the text alone, so
    // the file need not exist yet. "a/../b.txt" becomes "b.txt" below the root.
    path = (path.is_absolute() ? path : root / path).lexically_normal();
    std::filesystem::path inside = path.lexically_relative(root);
    // An empty relative path means the two share no common root, "." is the data folder itself,
    // and a leading ".." lies above it. "a/../../x" normalises to a path that starts with ".."
    // here and is refused.
    if (filename.empty() || inside.empty() || inside == "." || *inside.begin() == "..")
        throw std::invalid_argument("\"" + std::string(filename) + "\" is not a file of the data folder");
    return path.string();
}

void VxUtil::WriteFile(std::span<const std::uint8_t> inData, std::string_view filename) {
    std::filesystem::path path = pathForDocumentsFile(filename);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(inData.data()), static_cast<std::streamsize>(inData.size()));
    // Closing before the test flushes the buffer, so a failure of the last write is caught too. A
    // failed open also ends here, since it leaves the stream in the failed state.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void VxUtil::WriteFile(std::string_view inStr, std::string_view filename) {
    // The added line break is part of the file: writing "abc" stores 4 bytes, and ReadTextFile
    // gives the break back.
    std::string text = std::string(inStr) + "\n";
    WriteFile(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), filename);
}

std::optional<platform::Bytes> VxUtil::ReadFile(std::string_view filename) {
    std::filesystem::path path = pathForDocumentsFile(filename);
    std::error_code ec;
    // With the error code, a failed status query counts as no file instead of throwing. A folder
    // gives nothing as well; only a regular file that cannot be opened throws.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream out;
    CopyStream(in, out);
    std::string bytes = std::move(out).str();
    return platform::Bytes(bytes.begin(), bytes.end());
}

std::optional<std::string> VxUtil::ReadTextFile(std::string_view filename) {
    std::optional<platform::Bytes> bytes = ReadFile(filename);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Copies in chunks. The last, short read sets the fail state but still has a count, so the gcount
// test writes it: 4500 bytes go out as 2000, 2000 and 500, and the next read counts 0 and ends the
// loop.
void VxUtil::CopyStream(std::istream& input, std::ostream& output) {
    char buffer[kCopyChunkBytes];
    while (input.read(buffer, sizeof buffer) || input.gcount() > 0) output.write(buffer, input.gcount());
    // Reaching the end sets eof and fail but not bad, so only a real read error throws.
    if (input.bad()) throw std::runtime_error("the input stream failed");
    output.flush();
}

bool VxUtil::JsonDataContainsKey(const nlohmann::json& data, std::string_view key) {
    return data.is_object() && data.contains(key);
}

std::string VxUtil::checkJsonString(const nlohmann::json& jsData, std::string_view key, std::string_view defaultValue) {
    // The type test matters because get<std::string> throws on a number or null; such values give
    // the default, just like a missing key.
    if (JsonDataContainsKey(jsData, key) && jsData.find(key)->is_string()) return jsData.find(key)->get<std::string>();
    return std::string(defaultValue);
}

std::string VxUtil::Base64Encode(std::string_view plainText) {
    return platform::Base64Encode(plainText);
}

std::string VxUtil::Base64Decode(std::string_view base64EncodedData) {
    platform::Result<platform::Bytes> bytes = platform::Base64Decode(base64EncodedData);
    // Turns the error result into an exception. The decoded bytes are returned as they are and may
    // include zero bytes.
    if (!bytes) throw std::invalid_argument(bytes.error);
    return std::string(bytes.value->begin(), bytes.value->end());
}

std::string VxUtil::Md5Sum(std::string_view strToEncrypt) {
    return platform::Md5Hex(strToEncrypt);
}

std::string VxUtil::GetAdMobTestDeviceID() {
    return platform::Md5Hex(platform::Current().Device().DeviceId(), platform::HexCase::Upper);
}

// Works byte by byte, so a UTF-8 character becomes several escapes (C3 A9 gives "%C3%A9"). Slashes
// and colons are escaped too, which suits one part of a URL, not a whole address: "a b/c" gives
// "a%20b%2Fc".
std::string VxUtil::EscapeURL(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : url) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')') {
            escaped += static_cast<char>(c);
        } else if (c == ' ') {
            escaped += "%20";
        } else {
            escaped += '%';
            // High half first, then low half: '/' is 2F and gives "%2F".
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return escaped;
}

// One ASCII letter or digit is enough for true; an empty text gives false. The 0x80 bound keeps
// bytes of multi-byte characters out of the locale-dependent isalnum.
bool VxUtil::CheckAlphabetNumber(std::string_view letter) {
    for (unsigned char c : letter)
        if (c < 0x80 && std::isalnum(c)) return true;
    return false;
}

std::string VxUtil::SplitString(std::string_view targetString, int splitSeek, bool isAddDot) {
    size_t end = 0;
    int characters = 0;
    // Each round steps over a lead byte and its continuation bytes, so the cut never splits a
    // well-formed character. With a limit of 2, "h" and the two-byte "é" of "héllo" leave end at
    // 3, giving "hé".
    while (end < targetString.size() && characters < splitSeek) {
        ++end;
        while (end < targetString.size() && IsUtf8Continuation(targetString[end])) ++end;
        ++characters;
    }
    // A text within the limit comes back whole, without dots. A limit of 0 or less on a longer
    // text leaves just the dots, or nothing.
    if (end >= targetString.size()) return std::string(targetString);
    return std::string(targetString.substr(0, end)) + (isAddDot ? "..." : "");
}

// Only a space or an edge of the text bounds a word. The flag says whether the position before
// sourceString counts as a boundary, which the shortened view can no longer show. For "cat" in
// "scat cat", the hit at 1 follows 's'; the search goes on in "at cat" with the flag false and
// succeeds at 3.
bool VxUtil::RecursiveStringCheck(std::string_view sourceString, std::string_view patternString, bool isFrontBlankChar) {
    // An empty pattern is found everywhere, and in an empty source the recursion would call substr
    // past the end and throw. It also makes blank list entries match nothing.
    if (patternString.empty()) return false;
    size_t at = sourceString.find(patternString);
    if (at == std::string_view::npos) return false;
    bool front = at == 0 ? isFrontBlankChar : sourceString[at - 1] == ' ';
    size_t end = at + patternString.size();
    bool back = end == sourceString.size() || sourceString[end] == ' ';
    if (front && back) return true;
    // Restarts one character after the hit's start, not after its end, so overlapping occurrences
    // are tried too.
    return RecursiveStringCheck(sourceString.substr(at + 1), patternString, sourceString[at] == ' ');
}

bool VxUtil::CheckChatMsg(std::string_view msg, const std::vector<std::string>& stringList) {
    const std::string message = AsciiLower(msg);
    for (std::string word : stringList) {
        // Entries from text with CRLF line ends may keep the '\r', which would stop them from ever
        // matching as a word. The loop takes a copy, so the caller's list stays unchanged.
        std::erase(word, '\r');
        if (RecursiveStringCheck(message, AsciiLower(word), true)) return false;
    }
    return true;
}

std::string VxUtil::idToSuid(long long id) {
    constexpr long long kModulus = 1000000000;
    // The product needs 128 bits, as it passes the 64-bit range for ids above about 23.8 billion.
    // Id 3 gives 1162261467, reduced to 162261467 and shown as "162-261-467".
    long long value = static_cast<long long>((static_cast<__int128>(id) * kSuidMultiplier) % kModulus);
    // In C++ the remainder takes the sign of the dividend, so a negative id needs the shift into
    // 0..999999999: -1 gives -387420489, then 612579511.
    if (value < 0) value += kModulus;
    std::string digits = std::to_string(value);
    std::string shown;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Groups are counted from the right, and short values are not padded: 1234567 gives
        // "1-234-567", 0 gives "0".
        if (i > 0 && (digits.size() - i) % 3 == 0) shown += '-';
        shown += digits[i];
    }
    return shown;
}

// Four parabolas joined end to end, for a value in 0..1. From here on `end` holds the distance,
// not the target. Subtracting 1.5, 2.25 or 2.625 over 2.75 centres each later arc on its lowest
// point, at 0.75, 0.9375 and 0.984375 of the way. At 1 the last arc adds 0.015625 and lands on the
// target.
float VxUtil::GetEaseOutBounce(float start, float end, float value) {
    end -= start;
    if (value < 1 / 2.75f) return end * (7.5625f * value * value) + start;
    if (value < 2 / 2.75f) {
        value -= 1.5f / 2.75f;
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    if (value < 2.5f / 2.75f) {
        value -= 2.25f / 2.75f;
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= 2.625f / 2.75f;
    return end * (7.5625f * value * value + 0.984375f) + start;
}

float VxUtil::GetEaseInOutQuint(float start, float end, float value) {
    // Doubling lets each half use its own quintic. From 0 to 1, value 0.25 gives 0.5^5 / 2 =
    // 0.015625; at 0.5 both halves meet at 0.5.
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value * value * value * value + start;
    value -= 2;
    return end / 2 * (value * value * value * value * value + 2) + start;
}

float VxUtil::GetEaseOutCirc(float start, float end, float value) {
    value -= 1;
    end -= start;
    // A quarter circle: value 0.5 covers about 0.866 of the way. Values outside 0..2 make the root
    // negative and the result NaN.
    return end * std::sqrt(1 - value * value) + start;
}

float VxUtil::GetEaseOutCubic(float start, float end, float value) {
    value -= 1;
    end -= start;
    // Fast at first, slow at the end: value 0.5 gives -0.125 + 1, so 0.875 of the way.
    return end * (value * value * value + 1) + start;
}

// Appends to the list without clearing it, and leaves out the starting transform. Names must match
// exactly, unlike in GetChildFromName.
void VxUtil::GetAllChilds(std::vector<engine::Transform*>& findChilds, engine::Transform& transformForSearch,
                          std::string_view findObjectName) {
    for (engine::Transform* child : transformForSearch.children()) {
        GetAllChilds(findChilds, *child, findObjectName);
        if (findObjectName.empty() || child->gameObject().name() == findObjectName) findChilds.push_back(child);
    }
}

engine::Transform* VxUtil::GetChildFromName(engine::Transform& transformForSearch, std::string_view findObjectName) {
    for (engine::Transform* child : transformForSearch.children()) {
        // A partial match is enough, so an empty text returns the first child.
        if (child->gameObject().name().find(findObjectName) != std::string::npos) return child;
        if (engine::Transform* found = GetChildFromName(*child, findObjectName)) return found;
    }
    return nullptr;
}

void VxUtil::GetAllChildsChangeLayerAllChild(engine::GameObject& targetObject, std::string_view layerName) {
    SetLayerOfTree(targetObject, engine::LayerMask::NameToLayer(layerName));
}

void VxUtil::ChangeLayerAllChild(int layerIndex, engine::GameObject& targetObject) {
    SetLayerOfTree(targetObject, layerIndex);
}

engine::Co VxUtil::WaitForAnimation(engine::Ptr<engine::Animation> animation) {
    // A looping clip would keep the wait from ending, hence the wrap mode test.
    while (animation && animation->isPlaying() && animation->wrapMode != engine::WrapMode::Loop)
        co_await engine::NextFrame();
}

// The names are taken by value because the coroutine outlives the call; views could dangle after
// the first suspension.
engine::Co VxUtil::AutoPlayAtEndAnimation(engine::Ptr<engine::GameObject> aniModelObject, std::string preAniName,
                                          std::string postAniName) {
    engine::Ptr<engine::Animation> animation = aniModelObject ? aniModelObject->GetComponent<engine::Animation>() : nullptr;
    if (!animation) co_return;
    // Set to Once so that a first clip that loops cannot hold up the wait below.
    if (engine::AnimationState* pre = animation->GetState(preAniName)) pre->wrapMode = engine::WrapMode::Once;
    animation->CrossFade(preAniName);
    while (animation && animation->IsPlaying(preAniName)) co_await engine::WaitForEndOfFrame();
    // The wait also ends when the pointer has become empty, so it is tested before the second clip
    // starts.
    if (!animation) co_return;
    if (engine::AnimationState* post = animation->GetState(postAniName)) post->wrapMode = engine::WrapMode::Loop;
    animation->CrossFade(postAniName);
}

void VxUtil::Assert(bool condition) {
    if (!condition) throw std::logic_error("assertion failed");
}

float VxUtil::DistancePlanePoint(float startX, float startY, float endX, float endY) {
    return std::hypot(endX - startX, endY - startY);
}

// With "HP [FFFFFF]{0}[-]", poz 0, differing values and "[FF0000]", the result is "HP
// [FF0000]{0}[-]". Where a part of the pattern is missing, the text comes back unchanged.
std::string VxUtil::ChangeColor(std::string_view targetString, int poz, float orgValue, float diffValue,
                                std::string_view colorString) {
    const std::string text(targetString);
    if (orgValue == diffValue) return text;
    const std::string placeholder = "{" + std::to_string(poz) + "}";
    size_t at = text.find(placeholder);
    if (at == std::string::npos) return text;
    size_t bracket = text.find('[', at);
    // The first bracket after the placeholder must be the closing tag; if another colour opens
    // first, nothing is replaced.
    if (bracket == std::string::npos || text.compare(bracket, 3, "[-]") != 0) return text;
    // Kept as a named string because the iterator and the match point into it until the final
    // line.
    const std::string before = text.substr(0, at);
    static const std::regex colourTag(R"(\[[a-fA-F0-9]{6,}\])", std::regex::icase);
    std::smatch last;
    for (auto it = std::sregex_iterator(before.begin(), before.end(), colourTag); it != std::sregex_iterator(); ++it)
        last = *it;
    // The loop leaves the match nearest the placeholder; an empty one means no colour tag came
    // before it.
    if (last.empty()) return text;
    const size_t tagAt = static_cast<size_t>(last.position(0));
    return before.substr(0, tagAt) + std::string(colorString) + before.substr(tagAt + last.length(0)) + text.substr(at);
}

}  // namespace game
