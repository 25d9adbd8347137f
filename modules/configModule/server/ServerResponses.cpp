/*
 * Registers the reply records so that the reflected JSON reader can fill them. The registered
 * strings are the JSON keys, so they have to match the server's spelling, case included.
 */
#include "modules/configModule/server/ServerResponses.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Server = Kestro::Modules::ConfigModule::Server;

ENGINE_REFLECT(Server::ServerMetaResponse, "Kestro.Modules.ConfigModule.Server.ServerMetaResponse",
    Engine::ModuleNames::Modules) {
    // This key is not sent by the server: ServerReplyReader::VersionList adds it when it wraps the
    // array, and both places must agree.
    type.Field("Metas", &Server::ServerMetaResponse::Metas);
}

ENGINE_REFLECT(Server::ConfigServerResponse::ConfigServerFile,
    "Kestro.Modules.ConfigModule.Server.ConfigServerResponse+ConfigServerFile", Engine::ModuleNames::Modules) {
    using File = Server::ConfigServerResponse::ConfigServerFile;
    type.Field("Name", &File::Name).Field("Content", &File::Content);
}

ENGINE_REFLECT(Server::ConfigServerResponse, "Kestro.Modules.ConfigModule.Server.ConfigServerResponse",
    Engine::ModuleNames::Modules) {
    // ServerReplyReader::Sheets tests for the "configs" key by the same spelling before it reads
    // the record.
    type.Field("configVersion", &Server::ConfigServerResponse::configVersion)
        .Field("configs", &Server::ConfigServerResponse::configs);
}

ENGINE_REFLECT(Server::ServerErrorResponse, "Kestro.Modules.ConfigModule.Server.ServerErrorResponse",
    Engine::ModuleNames::Modules) {
    type.Field("message", &Server::ServerErrorResponse::message).Field("code", &Server::ServerErrorResponse::code);
}
