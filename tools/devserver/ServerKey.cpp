/*
 * Keeps an RSA private key in a PEM file, gives out its public half as bare Base64 text and
 * decrypts with it. Objects come from loadOrCreate, which reads or generates the key and hands its
 * ownership to the private constructor; the destructor frees it. The constructor also works out
 * the public text once and takes a number unique in the process. decrypt compares that number with
 * the one its thread remembers, to tell whether the thread's cached context belongs to this key.
 */
#include "ServerKey.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devserver {

namespace {

// The pointer leads into the BIO's own buffer, which has no terminating zero, so the text is
// copied by length while the BIO still exists.
std::string bioText(BIO* bio) {
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(n > 0 ? n : 0));
}

// The armour-free, line-free Base64 body of the SubjectPublicKeyInfo PEM.
std::string publicBodyOf(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1) {
        return {};
    }
    std::string pem = bioText(bio.get());
    std::string body;
    std::size_t pos = 0;
    while (pos < pem.size()) {
        // A last line without a newline ends at the end of the text; pos then moves past the size
        // and the loop stops.
        std::size_t end = pem.find('\n', pos);
        if (end == std::string::npos) {
            end = pem.size();
        }
        std::string line = pem.substr(pos, end - pos);
        // rfind with position 0 tests only the start of the line. A BEGIN line, "AAAA", "BBBB" and
        // an END line therefore become "AAAABBBB".
        if (line.rfind("-----", 0) != 0) {
            body += line;
        }
        pos = end + 1;
    }
    return body;
}

// The text goes to a temporary file beside the target and is then renamed over it, so a failed
// write never leaves half a key under the real name.
bool writeOwnerOnly(const std::string& path, const std::string& text, std::string& error) {
    std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());
    // O_EXCL refuses a name that exists, which is why a leftover temporary file is removed first.
    // The mode is owner-only before the first byte of the key is written.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    // The umask can take bits away from the mode given to open; this sets it exactly.
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        // write may take only part of the text, so the loop goes on from done. An interrupted call
        // is repeated, and a result of zero counts as failure.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is closed even after an earlier
    // failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace

ServerKey::ServerKey(EVP_PKEY* key) : key_(key), publicBody_(publicBodyOf(key)) {
    // Numbers start at 1 because 0 marks a thread that has no context yet. An address would not
    // do, as a later key could be allocated where a freed one was.
    static std::atomic<uint64_t> next{1};
    id_ = next.fetch_add(1);
}

// Contexts cached by threads work on their own duplicates, so freeing this key does not invalidate
// them.
ServerKey::~ServerKey() {
    EVP_PKEY_free(key_);
}

std::unique_ptr<ServerKey> ServerKey::loadOrCreate(const std::string& dir, std::string& error) {
    const std::string path = dir + "/server_key.pem";
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        EVP_PKEY* key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
        std::fclose(f);
        // The null test comes first because the other two need a key; EVP_PKEY_free accepts null.
        if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA || EVP_PKEY_get_bits(key) != 1024) {
            EVP_PKEY_free(key);
            error = path + " is not an RSA-1024 private key; move it away to make a new one";
            return nullptr;
        }
        // Tighten a key file that someone made readable to others.
        ::chmod(path.c_str(), 0600);
        return std::unique_ptr<ServerKey>(new ServerKey(key));
    }
    // errno is still the one from fopen. A missing directory also gives ENOENT, and is then
    // reported when the temporary file cannot be created.
    if (errno != ENOENT) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    EVP_PKEY* key = EVP_RSA_gen(1024);
    if (!key) {
        error = "cannot generate an RSA key";
        return nullptr;
    }
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    // No cipher is given, so the key is stored unencrypted and the file mode alone limits who can
    // read it.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
        !writeOwnerOnly(path, bioText(bio.get()), error)) {
        // writeOwnerOnly fills in its own message; an empty one means that the encoding failed
        // before it ran.
        if (error.empty()) {
            error = "cannot encode the RSA key";
        }
        EVP_PKEY_free(key);
        return nullptr;
    }
    return std::unique_ptr<ServerKey>(new ServerKey(key));
}

std::optional<std::string> ServerKey::decrypt(std::string_view cipher) const {
    // Each thread keeps a decryption context on its own copy of the key: making a context costs
    // about a tenth of the decryption, and threads sharing one RSA key queue on its blinding lock.
    struct ThreadContext {
        uint64_t keyId = 0;
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx{nullptr, EVP_PKEY_CTX_free};
    };
    thread_local ThreadContext mine;
    if (mine.keyId != id_ || !mine.ctx) {
        // Dropped before the rebuild, so that after a failure the thread holds no context and the
        // next call tries again.
        mine.ctx.reset();
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> copy(EVP_PKEY_dup(key_), EVP_PKEY_free);
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
            copy ? EVP_PKEY_CTX_new(copy.get(), nullptr) : nullptr, EVP_PKEY_CTX_free);
        if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
            return std::nullopt;
        }
        mine.ctx = std::move(ctx); // holds its own reference to the copy
        mine.keyId = id_;
    }
    EVP_PKEY_CTX* ctx = mine.ctx.get();
    std::size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(cipher.data());
    // With no output buffer the call only reports an upper bound, 128 bytes for a 1024-bit key.
    // The second call sets size to the real length, and the string is cut to it.
    if (EVP_PKEY_decrypt(ctx, nullptr, &size, in, cipher.size()) != 1) {
        return std::nullopt;
    }
    std::string out(size, '\0');
    if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &size, in, cipher.size()) != 1) {
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

} // namespace devserver
