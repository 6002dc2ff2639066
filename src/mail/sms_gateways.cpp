/*
 * Reads SMS gateways from INI text, one per named section, builds a gateway's e-mail address for a
 * phone number, and looks a gateway up by name.
 */
#include "sms_gateways.h"

#include "core/ini_file.h"
#include "core/values.h"

namespace tickmind {

std::vector<TSMSGateway> ReadGateways(std::string_view iniBytes) {
    const IniDocument doc{std::string(iniBytes)};
    std::vector<TSMSGateway> out;
    for (const IniSection& section : doc.Sections()) {
        // A section without a name gives no gateway.
        if (section.name.empty()) continue;
        TSMSGateway g;
        g.Name = std::string(section.name);
        // A missing key keeps the TSMSGateway default; ReadFlag is given true for AddPlus.
        if (const auto plus = section.Find("AddPlus")) g.AddPlus = ReadFlag(*plus, true);
        if (const auto postfix = section.Find("Postfix")) g.Postfix = std::string(*postfix);
        out.push_back(std::move(g));
    }
    return out;
}

std::string ComposeSmsAddress(std::string_view countryCode, std::string_view phone,
                              const TSMSGateway* gateway) {
    if (!gateway) return {};
    std::string out = gateway->AddPlus ? "+" : "";
    out += countryCode;
    out += phone;
    out += gateway->Postfix;
    out += "@";
    out += gateway->Name;
    return out;
}

// Returns the first exact match, or null. The pointer refers into the vector and is only valid
// while the vector is unchanged.
const TSMSGateway* FindGateway(const std::vector<TSMSGateway>& gateways, std::string_view name) {
    for (const TSMSGateway& g : gateways)
        if (g.Name == name) return &g;
    return nullptr;
}

} // namespace tickmind
