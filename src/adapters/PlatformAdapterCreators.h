#pragma once

namespace TYG
{
    class AdapterRegistry;

    /// Enters the running platform's adapter creators into the registry, in registration order.
    /// Installed with AdapterRegistry::setPlatformCreators by the platform layer.
    void registerPlatformAdapterCreators(AdapterRegistry& registry);
}
