#include "export/export_mode.h"

#include "export/export_text.h"

namespace exports {

ContactMode ContactModeOf(const core::QsoRecord& record, bool rigSaidFm) {
  std::string mode = WithoutBlanks(record.Mode);
  if (mode == "FM") return ContactMode::Fm;
  if (mode == "SSB") return rigSaidFm ? ContactMode::Fm : ContactMode::Ssb;
  return ContactMode::Cw;
}

std::vector<ContactMode> ContactModesOf(int band, const core::BandContacts& contacts,
                                        const radio::ContactFrequencies& frequencies) {
  std::vector<ContactMode> modes;
  modes.reserve(contacts.records.size());
  for (std::size_t i = 0; i < contacts.records.size(); ++i) {
    int own = i < contacts.ownNumbers.size() ? contacts.ownNumbers[i] : 0;
    modes.push_back(ContactModeOf(contacts.records[i], own > 0 && frequencies.IsFm(band, own)));
  }
  return modes;
}

}  // namespace exports
