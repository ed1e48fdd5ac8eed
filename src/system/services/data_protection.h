#pragma once

#include <QString>

#include <array>
#include <optional>

/*
 * Per-user protection of the secret values of the store (tokens, signatures,
 * portal sign-in answers), standing in for the operating system's per-user data
 * protection: authenticated encryption (libsodium secretbox) under a random key
 * of this user, kept in a file only its owner may read and created on first use.
 *
 * A protected value is the text "v1:" + base64(nonce || ciphertext). A value that
 * was written under another key (another user or machine), altered, or is not in
 * that form unprotects to nothing. A key file of the wrong size is set aside for a
 * new key; one that cannot be read is left as it is, and secrets are neither read
 * nor stored for the rest of the run. Owned by AppLocalStorage.
 */
class DataProtection
{
public:
    explicit DataProtection(QString keyFile);
    ~DataProtection();
    DataProtection(const DataProtection &) = delete;
    DataProtection &operator=(const DataProtection &) = delete;

    // Nothing when the crypto library cannot start, or when the key file is there
    // but cannot be read (nothing is then sealed under a key that replaces it).
    std::optional<QString> protect(const QString &plain);
    std::optional<QString> unprotect(const QString &stored);

private:
    enum class KeyRead { read, none, unavailable };

    bool ensureKey();
    // none: no key file, or one of the wrong size that was set aside.
    // unavailable: a key file may be there but cannot be read.
    KeyRead readKey();
    void createKey();

    QString m_keyFile;
    std::array<unsigned char, 32> m_key{};
    bool m_hasKey = false;
    bool m_keyUnavailable = false;
};
