#pragma once
// The AES initialisation vector of a save class's file; every save class carries exactly one.
#include "core/serialization/CipherValueAttribute.h"

namespace Kestro::Skyrondel::Utility::Serialization {

class IvAttribute : public CipherValueAttribute {
public:
    using CipherValueAttribute::CipherValueAttribute;
};

} // namespace Kestro::Skyrondel::Utility::Serialization
