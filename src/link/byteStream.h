// byteStream: the growable little-endian byte buffer with a cursor that every packet is
// built and read through. Short reads give -1 (2^64 for a Double) and still move the cursor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Bytes.h"

namespace jq {

class byteStream {
 public:
  byteStream();
  explicit byteStream(int32_t capacity);
  // A copy of n bytes: length n, capacity n, cursor 0.
  byteStream(const uint8_t* bytes, int32_t n);
  explicit byteStream(plat::ByteView bytes);
  ~byteStream();
  byteStream(const byteStream&) = delete;
  byteStream& operator=(const byteStream&) = delete;

  static std::shared_ptr<byteStream> bs();
  static std::shared_ptr<byteStream> bsWithCapcity(int32_t capacity);
  static std::shared_ptr<byteStream> bsWithByte(const uint8_t* bytes, int32_t n);
  static std::shared_ptr<byteStream> bsWithByte(plat::ByteView bytes);

  int32_t length() const noexcept { return datalen; }
  int32_t capacity() const noexcept { return capcity; }
  int32_t cur() const noexcept { return oi; }
  // The cursor may lie past the end; a negative position is taken as 0.
  void setCur(int32_t position) noexcept;
  // Negative once reads have passed the end.
  int32_t rest() const noexcept { return datalen - oi; }
  // Valid until the next write that grows the block.
  const uint8_t* getData() const noexcept { return data.get(); }
  plat::ByteView bytes() const noexcept;
  plat::Bytes toBytes() const;
  void clear() noexcept;
  void removeFirst(int32_t n) noexcept;
  // Grows the block to need + 512 bytes when need exceeds the capacity. Throws
  // std::length_error beyond what a 32-bit length can hold (as for every write).
  void autoReSize(int64_t need);

  // Peek: the cursor stays.
  int8_t getInt8() const noexcept;
  int16_t getInt16() const noexcept;
  int32_t getInt32() const noexcept;
  int64_t getInt64() const noexcept;
  double getDouble() const noexcept;
  // Copies min(n, rest) bytes; returns the count copied.
  int32_t getData(uint8_t* buffer, int32_t n) const noexcept;
  // Decoded as readString; nullopt for bytes that are not UTF-8.
  [[nodiscard]] std::optional<std::string> getString(int32_t n) const;

  // Poke at the cursor, which stays. A write past the end zero-fills the gap.
  void setInt8(int8_t value);
  void setInt16(int16_t value);
  void setInt32(int32_t value);
  void setInt64(int64_t value);
  void setDouble(double value);
  void setData(const uint8_t* bytes, int32_t n);
  void setData(plat::ByteView bytes);
  // The UTF-8 bytes alone, no count and no terminator; returns their number.
  int32_t setString(std::string_view text);

  int8_t readInt8() noexcept;
  int16_t readInt16() noexcept;
  int32_t readInt32() noexcept;
  int64_t readInt64() noexcept;
  double readDouble() noexcept;
  // The same fields read unsigned, for counts; a short read gives all ones.
  uint8_t readUInt8() noexcept;
  uint16_t readUInt16() noexcept;
  uint32_t readUInt32() noexcept;
  int32_t readData(uint8_t* buffer, int32_t n) noexcept;
  // n < 0 gives "0" and consumes nothing. Otherwise n is cut to the bytes left, the text
  // ends at the first zero byte, the cursor moves by the cut n; nullopt when not UTF-8.
  [[nodiscard]] std::optional<std::string> readString(int32_t n);
  // n < 0 gives nullopt; otherwise min(n, rest) bytes.
  [[nodiscard]] std::optional<plat::Bytes> readData(int32_t n);
  // An Int8-, Int16- or Int32-length text: the count read unsigned and cut to the bytes
  // left, then readString. nullopt when not UTF-8 (the cursor has moved past it anyway).
  [[nodiscard]] std::optional<std::string> readInt8LengthString();
  [[nodiscard]] std::optional<std::string> readInt16LengthString();
  [[nodiscard]] std::optional<std::string> readInt32LengthString();

  void writeInt8(int8_t value);
  void writeInt16(int16_t value);
  void writeInt32(int32_t value);
  void writeInt64(int64_t value);
  void writeDouble(double value);
  void writeData(const uint8_t* bytes, int32_t n);
  void writeData(plat::ByteView bytes);
  int32_t writeString(std::string_view text);
  // The count in its width, then the UTF-8 bytes. A text too long for the count is cut at a
  // character boundary (and logged) rather than written under a wrapped count. Returns the
  // number of text bytes written.
  int32_t writeInt8LengthString(std::string_view text);
  int32_t writeInt16LengthString(std::string_view text);
  int32_t writeInt32LengthString(std::string_view text);

 private:
  // The bytes between the cursor and the end, cut to n (none when n or the span is <= 0).
  int32_t available(int32_t n) const noexcept;
  // Within the block also when the cursor lies past the end.
  const uint8_t* atCursor() const noexcept { return data.get() + std::min(oi, datalen); }
  template <class T>
  T peek(T shortResult) const noexcept;
  template <class T>
  void poke(T value);
  // Room for width bytes at the cursor, the gap before it zero-filled, the length updated.
  uint8_t* writable(int64_t width);
  void advance(int64_t by) noexcept;
  template <class Count>
  std::optional<std::string> readLengthString();
  template <class Count>
  int32_t writeLengthString(std::string_view text);

  std::unique_ptr<uint8_t[]> data;
  int32_t datalen = 0;
  int32_t capcity = 0;
  int32_t oi = 0;
};

}  // namespace jq
