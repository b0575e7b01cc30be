/*
 * Implements a growable byte buffer with a length, a capacity and one cursor shared by reads and
 * writes. get and set act at the cursor without moving it; read and write call them and then
 * advance the cursor by the field's width. Every write goes through writable, which grows the
 * block through autoReSize and zero-fills any gap between the old end and the cursor. Reads go
 * through available, so they never touch bytes past the end, and text fields go through
 * decodeText.
 */
#include "link/byteStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "foundation/SystemLog.h"
#include "foundation/Text.h"
#include "link/Loger.h"

namespace jq {

// The wire is little-endian and fields are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little);

namespace {

// Capacity of a stream made with no size, and the spare bytes each growth adds beyond what a write
// needs.
constexpr int32_t kDefaultCapcity = 512;
constexpr int64_t kGrowthSpare = 512;
// Lengths, capacities and the cursor are all int32, so no size may pass this.
constexpr int64_t kMaxLength = std::numeric_limits<int32_t>::max();

std::unique_ptr<uint8_t[]> allocate(int32_t size) {
  // The bytes start uninitialized; only the first datalen are ever read, and writable zero-fills
  // any gap it exposes.
  return std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size));
}

int32_t checkedLength(size_t size) {
  if (size > static_cast<size_t>(kMaxLength)) throw std::length_error("byteStream: too many bytes");
  return static_cast<int32_t>(size);
}

// The text ends at the first zero byte; bytes that are not UTF-8 give no text.
std::optional<std::string> decodeText(const uint8_t* bytes, int32_t n) {
  // A zero or negative count gives an empty text rather than nullopt.
  if (n <= 0) return std::string();
  const auto* begin = reinterpret_cast<const char*>(bytes);
  // Without a zero byte the text takes all n bytes.
  const void* zero = std::memchr(begin, 0, static_cast<size_t>(n));
  const auto* end = zero != nullptr ? static_cast<const char*>(zero) : begin + n;
  std::string text(begin, end);
  if (!plat::isValidUtf8(text)) return std::nullopt;
  return text;
}

}  // namespace

byteStream::byteStream() : byteStream(kDefaultCapcity) {}

// A negative capacity gives an empty block of size 0.
byteStream::byteStream(int32_t capacity)
    : data(allocate(std::max(capacity, 0))), capcity(std::max(capacity, 0)) {}

byteStream::byteStream(const uint8_t* bytes, int32_t n) : byteStream(std::max(n, 0)) {
  // Skipped for n <= 0, so bytes may then be null.
  if (capcity > 0) std::memcpy(data.get(), bytes, static_cast<size_t>(capcity));
  datalen = capcity;
}

byteStream::byteStream(plat::ByteView bytes)
    : byteStream(bytes.data(), checkedLength(bytes.size())) {}

byteStream::~byteStream() = default;

std::shared_ptr<byteStream> byteStream::bs() { return std::make_shared<byteStream>(); }

std::shared_ptr<byteStream> byteStream::bsWithCapcity(int32_t capacity) {
  return std::make_shared<byteStream>(capacity);
}

std::shared_ptr<byteStream> byteStream::bsWithByte(const uint8_t* bytes, int32_t n) {
  return std::make_shared<byteStream>(bytes, n);
}

std::shared_ptr<byteStream> byteStream::bsWithByte(plat::ByteView bytes) {
  return std::make_shared<byteStream>(bytes);
}

void byteStream::setCur(int32_t position) noexcept { oi = std::max(position, 0); }

plat::ByteView byteStream::bytes() const noexcept {
  return {data.get(), static_cast<size_t>(datalen)};
}

plat::Bytes byteStream::toBytes() const { return {data.get(), data.get() + datalen}; }

void byteStream::clear() noexcept {
  datalen = 0;
  oi = 0;
}

void byteStream::removeFirst(int32_t n) noexcept {
  // A count outside 0..length leaves the stream unchanged.
  if (n < 0 || n > datalen) return;
  if (n < datalen) std::memmove(data.get(), data.get() + n, static_cast<size_t>(datalen - n));
  datalen -= n;
  // The cursor moves back with the data: length 10, cursor 6, removeFirst(4) leaves 6 bytes and
  // cursor 2; removeFirst(8) clamps the cursor to 0.
  oi = std::max(oi - n, 0);
}

void byteStream::autoReSize(int64_t need) {
  if (need <= capcity) return;
  // Grows to need + 512, which must still fit an int32: need 600 over capacity 512 gives 1112.
  if (need + kGrowthSpare > kMaxLength) throw std::length_error("byteStream: too many bytes");
  const auto grown = static_cast<int32_t>(need + kGrowthSpare);
  auto block = allocate(grown);
  // Only the length's bytes are copied; the rest of the new block stays uninitialized.
  if (datalen > 0) std::memcpy(block.get(), data.get(), static_cast<size_t>(datalen));
  data = std::move(block);
  capcity = grown;
}

int32_t byteStream::available(int32_t n) const noexcept {
  const int32_t left = rest();
  // A cursor past the end makes left negative, so nothing is available.
  if (n <= 0 || left <= 0) return 0;
  return std::min(n, left);
}

template <class T>
T byteStream::peek(T shortResult) const noexcept {
  constexpr auto width = static_cast<int32_t>(sizeof(T));
  // Fewer bytes than the width give the sentinel: with 3 bytes left, getInt32 returns -1.
  if (available(width) < width) return shortResult;
  T value;
  std::memcpy(&value, atCursor(), sizeof(T));
  return value;
}

int8_t byteStream::getInt8() const noexcept { return peek<int8_t>(-1); }
int16_t byteStream::getInt16() const noexcept { return peek<int16_t>(-1); }
int32_t byteStream::getInt32() const noexcept { return peek<int32_t>(-1); }
int64_t byteStream::getInt64() const noexcept { return peek<int64_t>(-1); }
double byteStream::getDouble() const noexcept { return peek<double>(0x1p64); }

int32_t byteStream::getData(uint8_t* buffer, int32_t n) const noexcept {
  const int32_t count = available(n);
  if (count > 0) std::memcpy(buffer, atCursor(), static_cast<size_t>(count));
  return count;
}

std::optional<std::string> byteStream::getString(int32_t n) const {
  plat::systemLog("protocal_bytestream");
  return decodeText(atCursor(), available(n));
}

uint8_t* byteStream::writable(int64_t width) {
  // Computed in 64 bits so cursor plus width cannot overflow before autoReSize checks it.
  const int64_t end = int64_t{oi} + width;
  autoReSize(end);
  // A cursor past the end leaves a gap: length 4, cursor 10, setInt32 zero-fills bytes 4..9 and
  // sets the length to 14.
  if (oi > datalen) std::memset(data.get() + datalen, 0, static_cast<size_t>(oi - datalen));
  // A write inside the data keeps the length; only one reaching past the end extends it.
  datalen = std::max(datalen, static_cast<int32_t>(end));
  return data.get() + oi;
}

template <class T>
void byteStream::poke(T value) {
  std::memcpy(writable(sizeof(T)), &value, sizeof(T));
}

void byteStream::setInt8(int8_t value) { poke(value); }
void byteStream::setInt16(int16_t value) { poke(value); }
void byteStream::setInt32(int32_t value) { poke(value); }
void byteStream::setInt64(int64_t value) { poke(value); }
void byteStream::setDouble(double value) { poke(value); }

void byteStream::setData(const uint8_t* bytes, int32_t n) {
  if (n <= 0) return;
  std::memcpy(writable(n), bytes, static_cast<size_t>(n));
}

void byteStream::setData(plat::ByteView bytes) { setData(bytes.data(), checkedLength(bytes.size())); }

int32_t byteStream::setString(std::string_view text) {
  // Throws for a text longer than an int32 can count, before anything is written.
  const int32_t n = checkedLength(text.size());
  setData(reinterpret_cast<const uint8_t*>(text.data()), n);
  return n;
}

void byteStream::advance(int64_t by) noexcept {
  // Capped at the int32 maximum; short reads still advance by the full width, so the cursor can
  // pass the end.
  oi = static_cast<int32_t>(std::min(int64_t{oi} + by, kMaxLength));
}

int8_t byteStream::readInt8() noexcept {
  const int8_t value = getInt8();
  // With 1 byte left, readInt16 returns -1 and still moves the cursor 2, leaving rest at -1.
  advance(sizeof value);
  return value;
}

int16_t byteStream::readInt16() noexcept {
  const int16_t value = getInt16();
  advance(sizeof value);
  return value;
}

int32_t byteStream::readInt32() noexcept {
  const int32_t value = getInt32();
  advance(sizeof value);
  return value;
}

int64_t byteStream::readInt64() noexcept {
  const int64_t value = getInt64();
  advance(sizeof value);
  return value;
}

double byteStream::readDouble() noexcept {
  const double value = getDouble();
  advance(sizeof value);
  return value;
}

// The -1 of a short read casts to all ones, e.g. 0xFF for readUInt8.
uint8_t byteStream::readUInt8() noexcept { return static_cast<uint8_t>(readInt8()); }
uint16_t byteStream::readUInt16() noexcept { return static_cast<uint16_t>(readInt16()); }
uint32_t byteStream::readUInt32() noexcept { return static_cast<uint32_t>(readInt32()); }

int32_t byteStream::readData(uint8_t* buffer, int32_t n) noexcept {
  const int32_t count = getData(buffer, n);
  // Moves only by the bytes actually copied, unlike the fixed-width reads.
  advance(count);
  return count;
}

std::optional<std::string> byteStream::readString(int32_t n) {
  if (n < 0) return "0";
  // A zero byte inside the count still leaves the cursor after all count bytes: count 8 with a
  // zero at index 3 returns 3 characters and advances 8.
  const int32_t count = available(n);
  auto text = decodeText(atCursor(), count);
  advance(count);
  return text;
}

std::optional<plat::Bytes> byteStream::readData(int32_t n) {
  if (n < 0) return std::nullopt;
  const int32_t count = available(n);
  // With the cursor at or past the end, count is 0 and the result is empty bytes, not nullopt.
  plat::Bytes bytes(atCursor(), atCursor() + count);
  advance(count);
  return bytes;
}

template <class Count>
std::optional<std::string> byteStream::readLengthString() {
  static_assert(std::is_unsigned_v<Count>);
  Count count;
  if constexpr (sizeof(Count) == 1) {
    count = readUInt8();
  } else if constexpr (sizeof(Count) == 2) {
    count = readUInt16();
  } else {
    count = readUInt32();
  }
  // rest is negative after a short read, so it is clamped at 0; a count of 300 with 10 bytes left
  // reads 10.
  const int32_t left = std::max(rest(), 0);
  // Comparing in uint64 keeps a uint32 count above the int32 range from turning negative.
  return readString(static_cast<int32_t>(std::min<uint64_t>(count, static_cast<uint64_t>(left))));
}

std::optional<std::string> byteStream::readInt8LengthString() { return readLengthString<uint8_t>(); }
std::optional<std::string> byteStream::readInt16LengthString() { return readLengthString<uint16_t>(); }
std::optional<std::string> byteStream::readInt32LengthString() { return readLengthString<uint32_t>(); }

void byteStream::writeInt8(int8_t value) {
  setInt8(value);
  advance(sizeof value);
}

void byteStream::writeInt16(int16_t value) {
  setInt16(value);
  advance(sizeof value);
}

void byteStream::writeInt32(int32_t value) {
  setInt32(value);
  advance(sizeof value);
}

void byteStream::writeInt64(int64_t value) {
  setInt64(value);
  advance(sizeof value);
}

void byteStream::writeDouble(double value) {
  setDouble(value);
  advance(sizeof value);
}

void byteStream::writeData(const uint8_t* bytes, int32_t n) {
  setData(bytes, n);
  advance(std::max(n, 0));
}

void byteStream::writeData(plat::ByteView bytes) { writeData(bytes.data(), checkedLength(bytes.size())); }

int32_t byteStream::writeString(std::string_view text) {
  const int32_t n = setString(text);
  advance(n);
  return n;
}

template <class Count>
int32_t byteStream::writeLengthString(std::string_view text) {
  // The largest text the count can hold: 255, 65535 or 4294967295 bytes.
  constexpr size_t kMax = std::numeric_limits<Count>::max();
  std::string cut;
  if (text.size() > kMax) {
    // A 300-byte text under a uint8 count is cut to at most 255 bytes, ending on a whole
    // character.
    cut = plat::utf8Cut(text, kMax);
    Loger::warning("text of %zu bytes cut to %zu for its %zu-byte count", text.size(), cut.size(),
                   sizeof(Count));
    text = cut;
  }
  // count now fits its width, so the signed write below stores the same bits.
  const auto count = static_cast<Count>(text.size());
  if constexpr (sizeof(Count) == 1) {
    writeInt8(static_cast<int8_t>(count));
  } else if constexpr (sizeof(Count) == 2) {
    writeInt16(static_cast<int16_t>(count));
  } else {
    writeInt32(static_cast<int32_t>(count));
  }
  return writeString(text);
}

int32_t byteStream::writeInt8LengthString(std::string_view text) { return writeLengthString<uint8_t>(text); }
int32_t byteStream::writeInt16LengthString(std::string_view text) { return writeLengthString<uint16_t>(text); }
int32_t byteStream::writeInt32LengthString(std::string_view text) { return writeLengthString<uint32_t>(text); }

}  // namespace jq
