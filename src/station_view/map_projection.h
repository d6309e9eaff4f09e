#pragma once
// The map's projection: azimuthal equidistant around the own station, so
// that every distance ring is a circle and every azimuth a straight line
// from the centre. Distances are great-circle angles at 111.2 km a degree,
// as the contest's points count them.
#include <optional>

namespace station_view {

inline constexpr double KmPerDegree = 111.2;

struct MapPoint {
  double x = 0;
  double y = 0;
};

class MapProjection {
 public:
  // Centre at (centrePx, centrePx); radiusKm reaches radiusPx from it.
  MapProjection(double longitude, double latitude, double radiusKm, double centrePx, double radiusPx);

  // Where a position is drawn, however far it is.
  MapPoint ToMap(double longitude, double latitude) const;
  // The great-circle distance in km and the azimuth in degrees from the centre.
  double DistanceKm(double longitude, double latitude) const;
  double AzimuthDegrees(double longitude, double latitude) const;
  // A point at a distance and azimuth from the centre.
  MapPoint AtDistance(double km, double azimuthDegrees) const;
  bool Inside(double longitude, double latitude) const { return DistanceKm(longitude, latitude) <= radiusKm_; }

  double RadiusKm() const { return radiusKm_; }
  double RadiusPx() const { return radiusPx_; }
  double CentrePx() const { return centrePx_; }
  double Longitude() const { return longitude_; }
  double Latitude() const { return latitude_; }

 private:
  double longitude_, latitude_, radiusKm_, centrePx_, radiusPx_;
  double sinLatitude_, cosLatitude_;
};

// The map's radius for the farthest contact: a round distance with room
// around it, at least 300 km.
double MapRadiusFor(double farthestKm);

}  // namespace station_view
