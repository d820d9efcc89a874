#!/usr/bin/env bash
# Alternates the records search of collatz-cli on two threads with collatz-mpi
# under mpirun on 1, 2 and 3 ranks (one search thread each), all into a file
# at LIMIT, and prints each one's median wall time and its ratio to
# collatz-cli's. Every run's file must equal collatz-cli's.
# usage: compare_mpi_runs.sh LIMIT ROUNDS COLLATZ_CLI COLLATZ_MPI
#   compare_mpi_runs.sh 4294967296 5 build/src/cli/collatz-cli build/src/mpi/collatz-mpi
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: compare_mpi_runs.sh LIMIT ROUNDS COLLATZ_CLI COLLATZ_MPI" >&2; exit 2; }
limit=$1
rounds=$2
cli=$(realpath "$3")
mpi=$(realpath "$4")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
# One machine, maybe root, ranks placed by the kernel like collatz-cli's threads.
export OMPI_MCA_btl=self,vader OMPI_MCA_btl_vader_single_copy_mechanism=none
export OMPI_MCA_rmaps_base_oversubscribe=1 OMPI_MCA_hwloc_base_binding_policy=none
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1

runners=(cli mpi1 mpi2 mpi3)
command_of() {
  case $1 in
    cli) echo "$cli --records --threads 2 -o $1.tsv $limit" ;;
    mpi*) echo "mpirun -n ${1#mpi} $mpi --records -o $1.tsv $limit" ;;
  esac
}
declare -A walls
measure() {
  local TIMEFORMAT='%3R' seconds
  rm -f "$1.tsv" "$1.tsv.resume"
  sync
  # shellcheck disable=SC2046
  seconds=$( { time $(command_of "$1") >/dev/null 2>&3; } 3>&2 2>&1 )
  walls[$1]="${walls[$1]-} $seconds"
  if [ "$1" != cli ]; then cmp -s cli.tsv "$1.tsv" || { echo "$1 wrote another file" >&2; exit 1; }; fi
}
median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# The order turns every round, so that no runner always follows the same one;
# collatz-cli goes first in the first round, for the files to compare with.
for round in $(seq "$rounds"); do
  for i in 0 1 2 3; do measure "${runners[$(( (i + round - 1) % 4 ))]}"; done
done
cliMedian=$(median <<<"${walls[cli]}")
for runner in "${runners[@]}"; do
  middle=$(median <<<"${walls[$runner]}")
  printf '%-5s wall seconds:%s  median %s  ratio to collatz-cli %.3f\n' "$runner" "${walls[$runner]}" \
    "$middle" "$(echo "$middle / $cliMedian" | bc -l)"
done
