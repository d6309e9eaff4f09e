#include "reports/station_description.h"

namespace reports {

void ResetStationDescription() {
  TxDescription = "";
  TxPower = "";
  RxDescription = "";
  AntennaDescription = "";
  AntennaAsl = "";
  LinesPerPage = 30;
}

}  // namespace reports
