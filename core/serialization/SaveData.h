#pragma once
// The base of the encrypted save classes. A save class registers itself for reflection with
// a KeyAttribute and an IvAttribute (normally FromSetting, so the keys stay in the settings)
// and its file members, and wraps these protected operations in its own. Files live in the
// per-user data directory under the name passed; they are replaced whole and atomically.
#include "engine/reflection/BoxTraits.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Kestro::Skyrondel::Utility::Serialization {

class SaveData {
public:
    virtual ~SaveData() = default;

protected:
    // Writes this object, by its run-time type, to the file: a new file beside it, flushed
    // and synced, then renamed over the old one. File errors pass to the caller and leave the
    // old file as it was.
    void Save(const std::string& filename) const;
    // Save, with a failure logged (Platform::WriteOrReport) instead of passed on: the game
    // goes on with the object in memory. False when it failed.
    bool SaveOrReport(const std::string& filename) const;

    // The object read from the file, or null when there is no file. Fails with "Hash
    // mismatch" for a bad check value, a FormatException for a damaged frame, and with
    // "Failed to load {type} from {path}\nReason{message}" when the text does not decrypt or fit T.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& filename) {
        return LoadBox(filename, Engine::TypeOf<T>()).template As<std::shared_ptr<T>>();
    }

    // Load, or a new T when there is no file. Any other failure is passed on when
    // throwOnException is true; otherwise it is logged, the unreadable file is kept beside
    // it as "<name>.bad" (so the next Save cannot destroy it) and a new T is returned. A key
    // or IV that cannot be had is always passed on, and the file left in place.
    template <class T>
    static std::shared_ptr<T> LoadOrCreate(const std::string& filename, bool throwOnException) {
        Engine::Box loaded = LoadOrSetAside(filename, Engine::TypeOf<T>(), throwOnException);
        if (loaded.IsNull()) return std::make_shared<T>();
        return loaded.template As<std::shared_ptr<T>>();
    }

    // Deletes the file; a missing file is no error.
    static void Delete(const std::string& filename);

private:
    static Engine::Box LoadBox(const std::string& filename, const Engine::TypeInfo* type);
    static Engine::Box LoadOrSetAside(const std::string& filename, const Engine::TypeInfo* type, bool throwOnException);
    static Engine::Box Decode(const std::string& filename, const Engine::TypeInfo* type, const std::vector<std::uint8_t>& key,
                              const std::vector<std::uint8_t>& iv);
    // The Value of the class's KeyAttribute and IvAttribute; fails with "{type} is missing {marker}".
    static void GetKeyIv(const Engine::TypeInfo* t, std::vector<std::uint8_t>& key, std::vector<std::uint8_t>& iv);
    static std::filesystem::path GetFilePath(const std::string& filename);
};

} // namespace Kestro::Skyrondel::Utility::Serialization
