#pragma once
// The contract of pooled objects: taken out of the pool, put back, and whether in use. The
// pools do not call it; their availability tests usually ask IsActive.

namespace Kestro::Skyrondel::Utility::ObjectPooling {

class IObjectPoolEntity {
public:
    virtual ~IObjectPoolEntity() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual bool IsActive() const = 0;
};

} // namespace Kestro::Skyrondel::Utility::ObjectPooling
