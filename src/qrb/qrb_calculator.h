#pragma once
// The distance calculator of the QRB command: a small window in which any
// locator can be typed to see its distance, azimuth, latitude and longitude
// from the own station, without touching the log.
namespace qrb {

// Runs the calculator until Esc is pressed in its locator field; the
// background is green again afterwards.
void QrbCalculator();

}  // namespace qrb
