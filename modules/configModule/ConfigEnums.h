/*
 * Numbers the reasons that the handler records carry beside their Success flag. A
 * value-initialised reason is 0, which names a real failure, so it means something only when
 * Success is false.
 */
#pragma once
// The configuration module's result and failure kinds.
namespace Kestro::Modules::ConfigModule {

enum class ServerFailReasons { ConnectionTimeOut = 0, ApiTokenInvalid = 1, Various = 2, NoConfigsAvailable = 3 };
enum class DownloadType { ConfigFile = 0, VersionMeta = 1 };
enum class LoadingConfigFailReasons { FileNotFound = 0, ConfigIdInvalid = 1, CannotReadFile = 2 };
enum class WritingConfigFailReasons {
    FileNotFound = 0,
    ConfigIdInvalid = 1,
    CannotCreateDirectory = 2,
    CannotCreateAndWriteToFile = 3,
};
// Zero is a failure here too; success has to be set as NotFailed.
enum class ValidationFailedReasons { NewerVersionAvailable = 0, HashNotCorrect = 1, NotFailed = 2 };

} // namespace Kestro::Modules::ConfigModule
