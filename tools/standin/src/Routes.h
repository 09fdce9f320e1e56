#pragma once

class StandinServer;

// One register function per area, each in its own <Area>Routes.cpp. A new area
// adds its declaration here and one call in StandinServer's constructor.
void registerDashRoutes(StandinServer &server);
void registerAuthRoutes(StandinServer &server);
void registerConnectionRoutes(StandinServer &server);
