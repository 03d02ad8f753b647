// A plain driver for the fuzz target, for compilers without libFuzzer: replays every file of the corpus
// folders given, then a bounded number of inputs made from them by seeded mutations (byte flips,
// truncations, splices, random bytes), stopping early after a time limit.
// Usage: replay [-runs=N] [-max_total_time=SECONDS] [-seed=S] DIR...
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

std::string mutate(std::mt19937& rng, const std::vector<std::string>& corpus) {
    std::string s = corpus.empty() ? std::string() : corpus[rng() % corpus.size()];
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        switch (rng() % 6) {
        case 0: // flip a byte
            if (!s.empty()) {
                s[rng() % s.size()] = static_cast<char>(rng());
            }
            break;
        case 1: // cut the tail
            if (!s.empty()) {
                s.resize(rng() % s.size());
            }
            break;
        case 2: // splice in part of another entry
            if (!corpus.empty() && !s.empty()) {
                const std::string& o = corpus[rng() % corpus.size()];
                if (!o.empty()) {
                    const std::size_t from = rng() % o.size();
                    s.insert(rng() % s.size(), o.substr(from, rng() % (o.size() - from + 1)));
                }
            }
            break;
        case 3: // insert JSON punctuation or a large number
        {
            static const char* bits[] = {"[",          "]",       "{",    "}",     "\"",
                                         ",",          ":",       "null", "1e400", "-2147483649",
                                         "4294967296", "\\u0000", "\xff", "true",  "[[[[[[[[[["};
            const char* bit = bits[rng() % std::size(bits)];
            s.insert(s.empty() ? 0 : rng() % s.size(), bit);
            break;
        }
        case 4: // random bytes
            for (int k = static_cast<int>(rng() % 16); k > 0; --k) {
                s.push_back(static_cast<char>(rng()));
            }
            break;
        default: // change the presentation byte
            if (!s.empty()) {
                s[0] = static_cast<char>(rng() % 3);
            }
            break;
        }
    }
    return s;
}

} // namespace

int main(int argc, char** argv) {
    long runs = 2000;
    long maxSeconds = 0; // 0: no limit
    unsigned seed = 1;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-runs=", 6) == 0) {
            runs = std::strtol(argv[i] + 6, nullptr, 10);
        } else if (std::strncmp(argv[i], "-max_total_time=", 16) == 0) {
            maxSeconds = std::strtol(argv[i] + 16, nullptr, 10);
        } else if (std::strncmp(argv[i], "-seed=", 6) == 0) {
            seed = static_cast<unsigned>(std::strtoul(argv[i] + 6, nullptr, 10));
        } else {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
                std::ifstream in(entry.path(), std::ios::binary);
                corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
    }
    for (const auto& input : corpus) {
        run(input);
    }
    std::mt19937 rng(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
    long done = 0;
    for (; done < runs && (maxSeconds == 0 || std::chrono::steady_clock::now() < end); ++done) {
        run(mutate(rng, corpus));
    }
    std::printf("replayed %zu corpus entries and %ld mutations without a fault\n", corpus.size(), done);
    return 0;
}
