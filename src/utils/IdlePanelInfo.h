#pragma once
// The idle panel of the table record; it has no places.
class IdlePanelInfo {};
