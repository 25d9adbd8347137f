/*
 * Stores an object as an encrypted file and restores it. Saving goes from the object to JSON text,
 * to cipher bytes, to a framed file; Decode takes the same steps backwards into a new instance.
 * Key and IV come from the attributes of the type being saved or loaded, so both directions must
 * see the same values. LoadBox passes failures on, while LoadOrSetAside can log them and move the
 * file away.
 */
#include "core/serialization/SaveData.h"

#include "core/serialization/Encoder.h"
#include "core/serialization/IvAttribute.h"
#include "core/serialization/KeyAttribute.h"
#include "core/serialization/SaveFileFrame.h"
#include "core/serialization/SaveJson.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WholeFile.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectory.h"
#include "platform/KeepAside.h"
#include "platform/WriteFailures.h"

#include <system_error>

namespace Kestro::Skyrondel::Utility::Serialization {

namespace {

// The cipher streams move the text in chunks of this many characters.
constexpr int BufferSize = 64;

// Only messages go here: keys and IVs never reach a log line.
void LogError(const std::string& message) { Engine::Console::Report(Engine::ConsoleSeverity::Error, message); }

} // namespace

// The path is worked out before WriteOrReport runs, so a failure to get the data directory goes to
// the caller and is not reported as a failed write.
bool SaveData::SaveOrReport(const std::string& filename) const {
    return Platform::WriteOrReport(GetFilePath(filename), [&] { Save(filename); });
}

// Text, key and cipher bytes are all made before the file is touched, so a failure in any of them
// leaves the old file alone.
void SaveData::Save(const std::string& filename) const {
    // A non-owning handle: the box only reads this object's members.
    Engine::Box self = Engine::Box::FromShared(std::shared_ptr<const SaveData>(std::shared_ptr<void>(), this));
    const Engine::TypeInfo* type = self.Type();
    if (!type->IsRegistered())
        throw Engine::InvalidOperationException(type->FullName() + " is not registered for reflection");
    std::string text = SaveJson::Write(self);
    std::vector<std::uint8_t> key, iv;
    GetKeyIv(type, key, iv);
    std::vector<std::uint8_t> cipher = Encoder::Encode(text, key, iv, BufferSize);
    Platform::WriteFileAtomicallyIfChanged(GetFilePath(filename), SaveFileFrame::Build(cipher));
}

Engine::Box SaveData::LoadBox(const std::string& filename, const Engine::TypeInfo* type) {
    std::vector<std::uint8_t> key, iv;
    GetKeyIv(type, key, iv);
    return Decode(filename, type, key, iv);
}

Engine::Box SaveData::Decode(const std::string& filename, const Engine::TypeInfo* type, const std::vector<std::uint8_t>& key,
                             const std::vector<std::uint8_t>& iv) {
    std::filesystem::path path = GetFilePath(filename);
    std::error_code error;
    // A null box stands for "no file": Load hands it on as null and LoadOrCreate answers it with a
    // new object.
    if (!std::filesystem::exists(path, error)) return {};
    std::optional<std::string> bytes = Engine::ReadWholeFile(path);
    if (!bytes) throw Engine::IOException("cannot read '" + path.string() + "'");
    std::vector<std::uint8_t> cipher = SaveFileFrame::ReadCipher(*bytes, path.string());
    // Only decryption, creation and JSON reading are wrapped with the type and path. Read and
    // frame errors above leave with their own messages.
    try {
        std::string text = Encoder::Decode(cipher, key, iv, BufferSize);
        // The text is read into a fresh instance, so a read that fails halfway never hands out a
        // partly filled object.
        Engine::Box object = type->CreateInstance();
        SaveJson::Read(text, object);
        return object;
    } catch (const std::exception& e) {
        auto wrapped = Engine::Exception("Failed to load " + type->FullName() + " from " + path.string() + "\nReason" + e.what());
        // Only an Engine::Exception can be attached as the inner one; another std::exception
        // survives as its text in the message.
        if (auto* inner = dynamic_cast<const Engine::Exception*>(&e))
            wrapped.SetInner(std::make_shared<const Engine::Exception>(*inner));
        throw wrapped;
    }
}

Engine::Box SaveData::LoadOrSetAside(const std::string& filename, const Engine::TypeInfo* type, bool throwOnException) {
    // A key or IV that cannot be had says nothing about the file: it passes to the caller and
    // the file stays where it is.
    std::vector<std::uint8_t> key, iv;
    GetKeyIv(type, key, iv);
    try {
        return Decode(filename, type, key, iv);
    } catch (const std::exception& e) {
        // Rethrows the original exception, before anything is logged or moved.
        if (throwOnException) throw;
        LogError(e.what());
        // The file must be out of the way before null is returned, because the caller then starts
        // with a new object whose next Save writes to this same path.
        LogError(Platform::KeepAside(GetFilePath(filename)));
        return {};
    }
}

void SaveData::Delete(const std::string& filename) {
    std::filesystem::path path = GetFilePath(filename);
    std::error_code error;
    // This overload sets no error when the file is missing, so only a real failure to delete
    // throws.
    std::filesystem::remove(path, error);
    if (error) throw Engine::IOException("cannot delete '" + path.string() + "': " + error.message());
}

void SaveData::GetKeyIv(const Engine::TypeInfo* t, std::vector<std::uint8_t>& key, std::vector<std::uint8_t>& iv) {
    auto keyAttribute = t->GetAttribute<KeyAttribute>();
    auto ivAttribute = t->GetAttribute<IvAttribute>();
    // When both markers are missing, the message names KeyAttribute.
    if (!keyAttribute || !ivAttribute)
        throw Engine::Exception(t->FullName() + " is missing " + (keyAttribute ? "IvAttribute" : "KeyAttribute"));
    key = keyAttribute->Value();
    iv = ivAttribute->Value();
}

// Saving, loading, deleting and setting aside all get their path here, so one name reaches the
// same file in each.
std::filesystem::path SaveData::GetFilePath(const std::string& filename) {
    return Platform::DataDirectory::Get() / filename;
}

} // namespace Kestro::Skyrondel::Utility::Serialization

// The body is empty because the base brings no markers or members; a save class adds its own, as
// SaveDataTest does.
ENGINE_REFLECT(Kestro::Skyrondel::Utility::Serialization::SaveData, "Kestro.Skyrondel.Utility.Serialization.SaveData",
               Engine::ModuleNames::Core) {}
