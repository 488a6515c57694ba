// What the benchmark's generators share: a random generator defined bit for bit, and lines of
// German text. Not part of the product.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/buffered_file.h"
#include "platform/file.h"

constexpr uint64_t Seed = 0x4B455354'52554E45u;  // "KESTRUNE"

// splitmix64: small, fast and defined bit for bit.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0 to bound - 1; the slight bias of the modulo does not matter here.
    uint32_t below(uint32_t bound) { return static_cast<uint32_t>(next() % bound); }
    uint32_t between(uint32_t low, uint32_t high) { return low + below(high - low + 1); }
    bool chance(unsigned percent) { return below(100) < percent; }
    template <typename T, size_t N>
    const T& pick(const T (&table)[N]) {
        return table[below(N)];
    }

private:
    uint64_t state_;
};

inline const char* const Words[] = {
    "Hallo", "das",  "Gateway",   "l\x84uft",     "seit",    "gestern", "ohne", "Probleme", "und",
    "die",   "Post", "kommt",     "p\x81nktlich", "an",      "gr\x81n", "aus",  "Hamburg",  "Fido",
    "Netz",  "Box",  "Nachricht", "\x84hnlich",   "gro\xE1", "Antwort", "mit",  "f\x81r"};

// Adds one random line of words and its line end; now and then a tab or another control byte
// that the converters have to drop.
inline void appendTextLine(Random& random, std::string& text, std::string_view lineEnd) {
    const uint32_t words = random.between(3, 11);
    for (uint32_t i = 0; i < words; ++i) {
        if (i > 0) {
            text += random.chance(2) ? '\t' : ' ';
        }
        text += random.pick(Words);
    }
    if (random.chance(1)) {
        text += '\x0C';
    }
    text += lineEnd;
}

// The main of a generator: `PROGRAM SHAPE FILE` writes the file of the shape named SHAPE (one of
// `shapes`, each with a `name` and a number of `messages`) with `write(out, random, shape)`
// and prints its number of messages.
template <typename Shape, size_t N, typename Write>
int generatorMain(int argc, char** argv, const char* program, const char* shapeNames,
                  const Shape (&shapes)[N], Write write) {
    const Shape* shape = nullptr;
    for (size_t i = 0; argc == 3 && i < N; ++i) {
        if (std::string_view(argv[1]) == shapes[i].name) {
            shape = &shapes[i];
        }
    }
    if (shape == nullptr) {
        std::fprintf(stderr, "usage: %s %s FILE\n", program, shapeNames);
        return 2;
    }
    platform::OutputFile out(platform::createTruncated(argv[2]));
    Random random(Seed);
    write(out, random, *shape);
    if (!out.close()) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, argv[2]);
        return 1;
    }
    std::printf("%u\n", shape->messages);
    return 0;
}
