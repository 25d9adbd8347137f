// The build-time tool of the translation module: fills the built-in copy from the server.
#include <filesystem>
#include <iostream>

#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "modules/translation/ModificationStamp.h"
#include "modules/translation/TranslationJson.h"
#include "modules/translation/TranslationModule.h"
#include "platform/AtomicFile.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"

namespace Kestro::Modules::Translation {

namespace {

void Print(const std::string& message) {
    Engine::Console::Report(Engine::ConsoleSeverity::Info, message);
}

// Logged, written to the standard output too, and thrown on.
[[noreturn]] void Report(const std::string& prefix, const std::exception& error) {
    // The prefix names the step that failed and the error text follows it on a second line. No
    // stack is read: what follows "Stacktrace:" is error.what().
    const std::string message = prefix + "\n Stacktrace: " + error.what();
    Print(message);
    std::cout << message << std::endl;
    // A bare throw passes on the exception being handled with its own type, so Report may be
    // called only from inside a catch block; elsewhere it would end the program.
    throw;
}

} // namespace

// Blocks until the reply is in and turns an unusable address, a transport error or a status of 400
// and up into a TranslationException. A 404, for instance, arrives with an empty error and is
// caught by the status test alone.
void TranslationModule::SendRequest(const std::string& url, const std::function<void(const std::string&)>& onSuccess) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        throw TranslationException("No translation server is set.");
    Platform::HttpRequest reply = Platform::HttpClient::BlockingGet(url);
    if (!reply.error.empty() || reply.status >= 400) throw TranslationException("The request failed.");
    // The body belongs to the local reply, so a callback that needs the text later has to copy it,
    // as both callers below do.
    if (onSuccess) onSuccess(reply.body);
}

void TranslationModule::LoadTranslationIntoResources(const std::string& pApiKey, const std::string& pVersion,
                                                     bool useLiveServer) {
    const std::string base =
        Platform::Settings::Current().Text(useLiveServer ? "TranslationUrl" : "TranslationEditorUrl");
    std::int32_t stamp = 0;
    try {
        std::optional<std::string> versions;
        try {
            SendRequest(base + "/api/project/" + pApiKey + "/versions", [&](const std::string& text) {
                Print("Finished downloading timestamp");
                versions = text;
            });
        } catch (const TranslationException&) {
        }
        // The inner catch drops the request's own message and leaves the optional empty. This line
        // then throws one that names the step, which the outer catch reports and passes on.
        if (!versions) throw TranslationException("Could not download last modification timestamp!!");
        stamp = ModificationStamp::FromVersions(TranslationJson::ReadVersions(*versions), pVersion, 0);
    } catch (const std::exception& error) {
        Report("Something went wrong trying to download last modification timestamp! ", error);
    }
    try {
        std::optional<std::string> texts;
        try {
            // The stamp worked out from the version list ends the address, after the version and a
            // "$", so this request can't be built until the first one has succeeded.
            SendRequest(base + "/api/project/all/" + pApiKey + "/" + pVersion + "$" + std::to_string(stamp),
                        [&](const std::string& text) {
                            Print("Finished downloading translation data!");
                            texts = text;
                        });
        } catch (const TranslationException&) {
        }
        if (!texts) throw TranslationException("Could not download translation data!");
        // An empty JSON array counts as a failure and is caught before the write, so the stored
        // file keeps its earlier texts.
        if (*texts == "[]") throw TranslationException("The translation data was empty");
        const std::filesystem::path folder = Engine::Resources::AssetsDirectory() / "LanguageData";
        // The atomic write makes its temporary file in this same folder, which therefore has to
        // exist first.
        std::filesystem::create_directories(folder);
        Platform::WriteFileAtomically(folder / "translationData.txt", *texts);
        Print("Loading");
    } catch (const std::exception& error) {
        Report("Something went wrong trying to download translation data! ", error);
    }
}

} // namespace Kestro::Modules::Translation
