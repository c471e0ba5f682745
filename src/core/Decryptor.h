#pragma once
// Deciphers downloaded material image files: ASCII JSON {"iv": Base64, "ct": Base64},
// AES-128-CBC with PKCS#7 under the content server's fixed key (setting "material_file_key").

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class Decryptor {
public:
    struct EncryptedFile {
        std::string iv;
        std::string ct;
    };

    // The plaintext bytes; raises on text that is not JSON, bad Base64 or bad padding.
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> encryptedData);
    // Decrypts on the thread pool and calls back on the main thread; an empty result when the
    // file does not decipher.
    static void DecryptOnWorkerThread(std::vector<std::uint8_t> encryptedData,
                                      std::function<void(std::vector<std::uint8_t>)> onCompleted);

    // The 16-byte key from the settings; raises when it is missing or not 32 hexadecimal digits.
    static std::vector<std::uint8_t> Key();
};
