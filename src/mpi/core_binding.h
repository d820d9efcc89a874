#pragma once

// The cores this process may run on, as the launcher bound it: mpirun binds
// each rank to one core by default when there are few ranks, which leaves a
// rank's search threads taking turns on it.
unsigned CoresAllowed();
