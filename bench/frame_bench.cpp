// Frames per second of the frame layer (pack; appendData + unpack) beside the floor it cannot
// beat: the same bytes through bare OpenSSL AES-128-CBC and zlib crc32. Ends with the ratios.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RunTimesReporter.h"
#include "link/JqPackager.h"

namespace {

using plat::Bytes;

// Each size is an argument of every benchmark and is used again to pair the runs for the ratio
// lines.
constexpr int kSizes[] = {64, 400, 4096};

const unsigned char kKey[16] = {'q', 'B', 'l', 'u', 'e', '7', '$', '%',
                                't', 'R', 'a', 'i', 'n', '!', 'p', 'X'};
const unsigned char kIV[16] = {0x17, 0xc4, 0xb3, 0xe9, 0xa0, 0x2d, 0x6f, 0x58,
                               0xc1, 0xe8, 0x14, 0x9b, 0x3a, 0x6d, 0x2f, 0x80};

Bytes packetOf(int64_t size) {
  Bytes packet(static_cast<size_t>(size));
  // Fills the buffer with a fixed pattern truncated to a byte: i = 9 gives 286, which is stored as
  // 30.
  for (size_t i = 0; i < packet.size(); ++i) packet[i] = static_cast<uint8_t>(i * 31 + 7);
  return packet;
}

void countFrames(benchmark::State& state) {
  // Bytes count iterations times size: 1000 iterations at 4096 give 4,096,000 bytes.
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void pack(benchmark::State& state) {
  const Bytes packet = packetOf(state.range(0));
  const jq::JqPackager packager;
  for (auto _ : state) benchmark::DoNotOptimize(packager.pack(packet));
  countFrames(state);
}

void unpack(benchmark::State& state) {
  jq::JqPackager packager;
  // The frame is packed once outside the loop, so only appendData and unpack are timed.
  const Bytes frame = packager.pack(packetOf(state.range(0)));
  for (auto _ : state) {
    packager.appendData(frame);
    benchmark::DoNotOptimize(packager.unpack(true));
  }
  countFrames(state);
}

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct CipherDeleter {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};

// The least any frame layer does per packet: one cipher run from the fixed vector, one CRC,
// into buffers made once.
class Floor {
 public:
  // The cipher and context are made once, so no run pays for fetching or allocation.
  Floor() : cipher_(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr)), ctx_(EVP_CIPHER_CTX_new()) {}

  size_t run(int encrypt, const Bytes& in, Bytes& out) {
    // With padding, CBC output can reach one block past the input: 4096 bytes come out as 4112,
    // and 64 as 80.
    out.resize(in.size() + 16);
    int updated = 0;
    int finished = 0;
    // Reinitialising on every run restarts from the same IV, so every run does identical work.
    EVP_CipherInit_ex2(ctx_.get(), cipher_.get(), kKey, kIV, encrypt, nullptr);
    EVP_CipherUpdate(ctx_.get(), out.data(), &updated, in.data(), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx_.get(), out.data() + updated, &finished);
    // The true output length, which callers use for the CRC and to trim the buffer.
    return static_cast<size_t>(updated + finished);
  }

 private:
  std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher_;
  std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx_;
};

void floorEncrypt(benchmark::State& state) {
  const Bytes packet = packetOf(state.range(0));
  Floor floor;
  Bytes out;
  for (auto _ : state) {
    const size_t n = floor.run(1, packet, out);
    benchmark::DoNotOptimize(crc32(0L, out.data(), static_cast<uInt>(n)));
  }
  countFrames(state);
}

void floorDecrypt(benchmark::State& state) {
  Floor floor;
  Bytes ciphertext;
  // The ciphertext is made once and trimmed to its real length, so each decryption sees exactly
  // the padded bytes.
  ciphertext.resize(floor.run(1, packetOf(state.range(0)), ciphertext));
  Bytes out;
  for (auto _ : state) {
    // CRC first, then decryption, in the order the name floor_crc_decrypt gives.
    benchmark::DoNotOptimize(crc32(0L, ciphertext.data(), static_cast<uInt>(ciphertext.size())));
    benchmark::DoNotOptimize(floor.run(0, ciphertext, out));
  }
  countFrames(state);
}

// Keeps each run's time per frame so the ratios can be printed after the table.

}  // namespace

int main(int argc, char** argv) {
  // Each name is registered once with every size, which yields runs named like "pack/4096".
  for (const auto& [name, function] :
       {std::pair{"pack", &pack}, std::pair{"floor_encrypt_crc", &floorEncrypt},
        std::pair{"unpack", &unpack}, std::pair{"floor_crc_decrypt", &floorDecrypt}}) {
    auto* benchmark = benchmark::RegisterBenchmark(name, function);
    for (int size : kSizes) benchmark->Arg(size);
  }
  benchmark::Initialize(&argc, argv);
  RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nframe layer time / floor time (goal at 4096 bytes: at most 1.50x)\n");
  for (int size : kSizes) {
    for (const auto& [layer, floor] : {std::pair{"pack", "floor_encrypt_crc"},
                                       std::pair{"unpack", "floor_crc_decrypt"}}) {
      const std::string suffix = "/" + std::to_string(size);
      // Finds "pack/4096" against "floor_encrypt_crc/4096", for example. A run that was filtered
      // out or failed is absent, so its line is skipped.
      if (const auto r = reporter.ratio(layer + suffix, floor + suffix)) {
        std::printf("  %-6s %5d bytes: %.2fx\n", layer, size, *r);
      }
    }
  }
  benchmark::Shutdown();
  return 0;
}
